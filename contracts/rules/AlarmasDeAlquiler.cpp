/*
 * Handles the alarms of a rental contract as cached rows, and supplies the alarm types and the
 * report's SQL. Configurar gives the cache its key, columns and statements and has to come before
 * Cargar and Aplicar. Edits such as Desactivar change the cache first, and Aplicar then sends them
 * to the database inside a transaction. The type list reads the company from the session, while
 * the report takes it as a parameter.
 */
#include "contracts/rules/AlarmasDeAlquiler.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/Transaccion.h"
#include "base/Funciones.h"
#include "session/Globales.h"

namespace A = AlarmasDeAlquiler;

void A::Configurar(TFilasEnCache &filas)
{
    // The key comes from the insert's RETURNING clause for new rows, and later updates and deletes
    // find the row by it.
    filas.SetCampoClave(QStringLiteral("idAlarma"));
    filas.SetColumnas({{QStringLiteral("descAlarmaGenerica"), QStringLiteral("Alarma")},
                       {QStringLiteral("descripcion"), QStringLiteral("Detalle")},
                       {QStringLiteral("activa"), QStringLiteral("Activa"),
                        [](const QVariant &v) { return ComoBool(v) ? QStringLiteral("Sí") : QStringLiteral("No"); }}});
    // descAlarmaGenerica is absent from these statements because it belongs to the joined Alarmas
    // table; only its id is stored.
    filas.SetSentencias(
        {QStringLiteral("INSERT INTO AlarmasDeAlquiler (idAlquiler, activa, descripcion, idAlarmaGenerica) "
                        "VALUES (:idAlquiler, :activa, :descripcion, :idAlarmaGenerica) RETURNING idAlarma"),
         QStringLiteral("UPDATE AlarmasDeAlquiler SET activa = :activa, descripcion = :descripcion, "
                        "idAlarmaGenerica = :idAlarmaGenerica WHERE idAlarma = :OLD_idAlarma"),
         QStringLiteral("DELETE FROM AlarmasDeAlquiler WHERE idAlarma = :OLD_idAlarma")});
}

void A::Cargar(TFilasEnCache &filas, int idAlquiler, bool soloActivas)
{
    // With soloActivas, todas is 0 and only activa = 1 lets a row through; otherwise todas is 1
    // and the condition holds for every row. The left join keeps an alarm whose type no longer
    // exists.
    filas.Cargar(TDM::Conexion(),
                 QStringLiteral("SELECT AA.idAlarma, AA.idAlquiler, AA.activa, AA.descripcion, AA.idAlarmaGenerica, "
                                "A.descripcion AS descAlarmaGenerica FROM AlarmasDeAlquiler AA "
                                "LEFT JOIN Alarmas A ON A.idAlarma = AA.idAlarmaGenerica "
                                "WHERE AA.idAlquiler = :id AND (:todas = 1 OR AA.activa = 1) ORDER BY AA.idAlarma"),
                 {{QStringLiteral("id"), idAlquiler}, {QStringLiteral("todas"), soloActivas ? 0 : 1}});
}

QVariantMap A::Fila(int idAlquiler, int idAlarmaGenerica, const QString &descTipo, const QString &detalle, bool activa)
{
    // The keys must match the column and bind names of Configurar and Cargar. The type's
    // description travels along so the grid can show it without a reload.
    return {{QStringLiteral("idAlquiler"), idAlquiler},
            {QStringLiteral("idAlarmaGenerica"), idAlarmaGenerica},
            {QStringLiteral("descAlarmaGenerica"), descTipo},
            {QStringLiteral("descripcion"), detalle},
            {QStringLiteral("activa"), activa ? 1 : 0}};
}

bool A::EstaActiva(const TFilasEnCache &filas, int fila)
{
    // A row index out of range, such as -1 for no selection, is not active; a null value counts as
    // active.
    return fila >= 0 && fila < filas.Filas() && ComoBool(NVL(filas.Valor(fila, QStringLiteral("activa")), true));
}

void A::Aplicar(TFilasEnCache &filas)
{
    // Inside a caller's save the rows stay pending until that save commits.
    TTransaccion t;
    filas.Aplicar(TDM::Conexion());
    // The cache is tied to the transaction before the commit, so its rows are settled only if the
    // commit succeeds.
    filas.ConfirmarCon(t);
    t.Confirmar();
}

void A::Desactivar(TFilasEnCache &filas, int fila)
{
    // The alarm is kept with activa at 0 rather than deleted, so loading all alarms still shows
    // it.
    filas.Modificar(fila, {{QStringLiteral("activa"), 0}});
    Aplicar(filas);
}

QList<AlarmaAlquilerABM::TTipoAlarma> AlarmaAlquilerABM::Tipos()
{
    TConsulta q(QStringLiteral("SELECT idAlarma, descripcion FROM Alarmas WHERE idEmpresa = :e ORDER BY descripcion"));
    q.Bind(QStringLiteral("e"), UsuarioActual.idEmpresa).Exec();
    QList<TTipoAlarma> tipos;
    while (q.Next()) tipos << TTipoAlarma{q.Valor(0).toInt(), ComoTexto(q.Valor(1))};
    return tipos;
}

QString AlarmaAlquilerABM::Validar(int idAlarmaGenerica)
{
    // Ids start above zero, so 0 or a negative id means that no type was chosen.
    if (idAlarmaGenerica > 0) return {};
    return QStringLiteral("Debe seleccionar un tipo de alarma.\rPara definir un tipo de alarma debe ingresar en el menú "
                          "Alquileres -> Alarmas genéricas.");
}

QString InformeAlarmasAlquiler::SQLInforme()
{
    // The inner join is what reaches the contract's company; the left joins keep alarms without a
    // tenant or type. The filter marker must be replaced before running.
    return QStringLiteral(
        "SELECT AA.idAlarma, AA.idAlquiler, A.numCarpeta AS Numcarpeta, P.Nombre AS Inquilino, G.descripcion AS Alarma,\n"
        "       AA.descripcion AS Descripcion\n"
        "FROM AlarmasDeAlquiler AA\n"
        "INNER JOIN Alquileres A ON A.idAlquiler = AA.idAlquiler\n"
        "LEFT JOIN Personas P ON P.idPersona = A.idInquilino\n"
        "LEFT JOIN Alarmas G ON G.idAlarma = AA.idAlarmaGenerica\n"
        "WHERE AA.activa = 1 AND A.idEmpresa = :idEmpresa AND __FILTRO_DE_BUSQUEDA__\n"
        "ORDER BY A.numCarpeta, AA.idAlarma");
}
