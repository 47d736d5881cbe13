/*
 * Stamps queries and rows with the logged-in company and user, read from UsuarioActual at each
 * call, so login must have filled it before.
 */
#include "session/FuncionesSesion.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include "session/Globales.h"
#include <QDate>
#include <QSqlQuery>

void SetParamEmpresa(TConsulta &c) { c.Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa); }
// QSqlQuery wants the colon as part of the placeholder's name; TConsulta::Bind is given the name
// without it.
void SetParamEmpresa(QSqlQuery &q) { q.bindValue(QStringLiteral(":idEmpresa"), UsuarioActual.idEmpresa); }

void SetCamposAuditoria(QVariantMap &fila, QChar modo)
{
    if (modo == u'A') fila[QStringLiteral("fechaAlta")] = QDate::currentDate();
    else fila[QStringLiteral("fechaMod")] = QDate::currentDate();
    fila[QStringLiteral("idUsuario")] = UsuarioActual.idUsuario;
    fila[QStringLiteral("idEmpresa")] = UsuarioActual.idEmpresa;
    fila[QStringLiteral("estado")] = QString(modo);
}

int GetMaxIdUsuario(const QString &campo, const QString &tabla)
{
    return GetMaxIdDonde(campo, tabla, QStringLiteral("idUsuario"), UsuarioActual.idUsuario);
}
