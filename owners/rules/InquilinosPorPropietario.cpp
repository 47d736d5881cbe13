/*
 * Two queries on one connection are joined in memory: the first fixes which owners appear and in
 * what order, the second brings owner and tenant pairs that a hash groups by owner id. Both run
 * through Ejecutar with the same contract condition and name search, so a change to one query's
 * filter must be made in the other too, or owners and tenants stop matching.
 */
#include "owners/rules/InquilinosPorPropietario.h"
#include "base/Error.h"
#include "db/DM.h"
#include "db/ErrorBD.h"
#include "db/PlantillaSQL.h"
#include "session/Globales.h"
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace InquilinosPorPropietario {
namespace {
// The company's contracts on the owner Prop's properties (active only when asked).
const QString Contratos = QStringLiteral("A.idEmpresa = :idEmpresa AND I.idEmpresa = :idEmpresa AND (:activo = 0 OR A.activo = 1)");

void Ejecutar(QSqlQuery &q, const QString &sql, bool soloActivos, const QString &busqueda)
{
    TPlantillaSQL p;
    p.SetSQL(sql);
    p.SetParametro(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    p.SetParametro(QStringLiteral("activo"), soloActivos ? 1 : 0);
    p.SetBusqueda(QStringLiteral("Prop.Nombre"), busqueda);
    // Both callers read the rows once with next(), so the driver need not keep earlier rows for
    // going back.
    q.setForwardOnly(true);
    p.Preparar(q, p.TextoFiltrado());
    if (!q.exec()) throw EZupel(MensajeErrorBD(q.lastError()));
}
}

QString ListaInquilinos(const QStringList &inquilinos)
{
    QString t;
    // Stops once the text has passed the limit, so a long list isn't built in full; the final
    // left() trims the excess, possibly in the middle of a name.
    for (int i = 0; i < inquilinos.size() && t.size() <= LargoLista; ++i)
        t += QStringLiteral(" %1 ) %2").arg(i + 1).arg(inquilinos[i]);
    return t.left(LargoLista);
}

QList<TFila> Listar(bool soloActivos, const QString &busqueda, const QSqlDatabase &db)
{
    const QSqlDatabase c = db.isValid() ? db : TDM::Conexion();
    QSqlQuery propietarios(c);
    Ejecutar(propietarios, QStringLiteral(
        "SELECT Prop.idPersona, Prop.Nombre, Prop.Telefonos FROM Personas Prop WHERE __FILTRO_DE_BUSQUEDA__ AND EXISTS "
        "(SELECT 1 FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble WHERE I.idPropietario = Prop.idPersona AND %1) "
        "ORDER BY Prop.Nombre, Prop.idPersona").arg(Contratos), soloActivos, busqueda);
    QList<TFila> filas;
    QHash<int, int> posicion;
    while (propietarios.next()) {
        posicion.insert(propietarios.value(0).toInt(), int(filas.size()));
        filas << TFila{propietarios.value(0).toInt(), propietarios.value(1).toString(), propietarios.value(2).toString(), {}};
    }
    propietarios.finish();
    QSqlQuery pares(c);
    Ejecutar(pares, QStringLiteral(
        "SELECT I.idPropietario, T.Nombre FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "JOIN Personas Prop ON Prop.idPersona = I.idPropietario JOIN Personas T ON T.idPersona = A.idInquilino "
        "WHERE __FILTRO_DE_BUSQUEDA__ AND %1 ORDER BY I.idPropietario, T.Nombre, A.idAlquiler").arg(Contratos), soloActivos, busqueda);
    // Appending keeps the query's order, so names are numbered alphabetically within each owner. A
    // tenant with two contracts appears twice. An owner without pairs gets an empty list and so an
    // empty text.
    QHash<int, QStringList> inquilinos;
    while (pares.next()) inquilinos[pares.value(0).toInt()] << pares.value(1).toString();
    for (TFila &f : filas) f.listaInquilinos = ListaInquilinos(inquilinos.value(f.idPropietario));
    return filas;
}
}
