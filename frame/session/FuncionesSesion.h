#pragma once
// Helpers that depend on who is working: the current company and user.
#include <QChar>
#include <QString>
#include <QVariantMap>

class QSqlQuery;
class TConsulta;

void SetParamEmpresa(TConsulta &consulta);
void SetParamEmpresa(QSqlQuery &consulta);
// Audit columns of a row about to be written: fechaAlta (mode 'A') or
// fechaMod (any other), then idUsuario, idEmpresa and estado (the mode).
void SetCamposAuditoria(QVariantMap &fila, QChar modo);
// The highest value of a column among the current user's rows (0 for none).
int GetMaxIdUsuario(const QString &campo, const QString &tabla);
