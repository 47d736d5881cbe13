/*
 * Adds kinds of expense to the shared catalogue and guards the codes that other code looks up.
 * Insertar runs Verificar first, which derives the code from the description and refuses a blank
 * or reserved one, then stores the row under the next id. VerificarGastoFijo is a separate check
 * on an existing kind, made against the narrower list of payment codes.
 */
#include "clients/rules/GastosFijosGenericosABM.h"
#include "base/Error.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"

QString GastosFijosGenericosABM::Codigo(TCodigoGastoGenerico c)
{
    // There is no default case, so a compiler that checks enum switches can point out a new
    // enumerator left without a code.
    switch (c) {
    case TCodigoGastoGenerico::F: return QStringLiteral("F");
    case TCodigoGastoGenerico::H: return QStringLiteral("H");
    case TCodigoGastoGenerico::MO: return QStringLiteral("MO");
    case TCodigoGastoGenerico::B: return QStringLiteral("B");
    case TCodigoGastoGenerico::A: return QStringLiteral("A");
    case TCodigoGastoGenerico::C: return QStringLiteral("C");
    case TCodigoGastoGenerico::D: return QStringLiteral("D");
    case TCodigoGastoGenerico::E: return QStringLiteral("E");
    }
    return {};
}

const QStringList &GastosFijosGenericosABM::CodigosDeReferencia()
{
    // Built once, on the first call. The enumerators are listed by hand: a new one must be added
    // here too, or Verificar will not reserve its code.
    static const QStringList codigos = [] {
        QStringList l;
        for (TCodigoGastoGenerico c : {TCodigoGastoGenerico::F, TCodigoGastoGenerico::H, TCodigoGastoGenerico::MO, TCodigoGastoGenerico::B,
                                       TCodigoGastoGenerico::A, TCodigoGastoGenerico::C, TCodigoGastoGenerico::D, TCodigoGastoGenerico::E})
            l << Codigo(c);
        return l;
    }();
    return codigos;
}

const QStringList &GastosFijosGenericosABM::CodigosDeLosPagos()
{
    static const QStringList codigos{Codigo(TCodigoGastoGenerico::F), Codigo(TCodigoGastoGenerico::H), Codigo(TCodigoGastoGenerico::MO)};
    return codigos;
}

void GastosFijosGenericosABM::VerificarGastoFijo(int idGastoFijoGenerico, const QSqlDatabase &conexion)
{
    // An id of zero or less means no kind was chosen and passes, as does an id without a row
    // below; only a kind that is found can be refused.
    if (idGastoFijoGenerico <= 0) return;
    TConsulta q(conexion.isValid() ? conexion : TDM::Conexion(),
                QStringLiteral("SELECT codigo, descripcion FROM GastosFijosGenericos WHERE idGastoFijoGenerico = :id"));
    q.Bind(QStringLiteral("id"), idGastoFijoGenerico).Exec();
    if (!q.Next()) return;
    // The stored code is trimmed and compared without case, so padding or a lower-case "mo" still
    // counts as MO.
    if (CodigosDeLosPagos().contains(q.Valor(0).toString().trimmed(), Qt::CaseInsensitive))
        throw EZupel(QStringLiteral("El gasto genérico «%1» lo usan los pagos de alquiler para sus propias líneas: "
                                    "elija otro para el gasto fijo del inmueble.").arg(q.Valor(1).toString()));
}

// Cuts first and trims afterwards, so the code can be shorter than five characters: "Gas natural"
// gives "Gas n", while "MO   extra" gives "MO".
QString GastosFijosGenericosABM::CodigoDeDescripcion(const QString &descripcion) { return descripcion.left(5).trimmed(); }

void GastosFijosGenericosABM::Verificar(const QString &descripcion)
{
    const QString codigo = CodigoDeDescripcion(descripcion);
    // The code is also blank when the text begins with five spaces, even if words follow them.
    if (codigo.isEmpty() || descripcion.trimmed().isEmpty())
        throw EZupel(QStringLiteral("¡Debe completar obligatoriamente los campos pintados de color ROJO!"));
    // Only a whole code matches: "Fletes" gives "Flete" and passes, but "f" alone is refused as F.
    if (CodigosDeReferencia().contains(codigo, Qt::CaseInsensitive))
        throw EZupel(QStringLiteral("La descripción daría al gasto el código «%1», que el sistema reserva para un gasto propio. "
                                    "Por favor escriba una descripción más completa.").arg(codigo));
}

int GastosFijosGenericosABM::Insertar(const QString &descripcion, const QSqlDatabase &conexion)
{
    Verificar(descripcion);
    const QSqlDatabase db = conexion.isValid() ? conexion : TDM::Conexion();
    QVariantMap auditoria;
    SetCamposAuditoria(auditoria, u'A');
    // The id is taken in the insert itself. A writer that took the same id
    // as another still uncommitted fails on the key once that one commits;
    // it then simply runs again and takes the next id. Inside a caller's
    // transaction a failure cannot be retried, so it goes up at once.
    const bool propia = !TTransaccion::HayAbierta(db);
    for (int intento = 1;; ++intento) {
        try {
            TTransaccion t(db);
            // COALESCE makes the first id 1 in an empty table. Each attempt runs the SELECT again,
            // so a retry works from a newly read maximum.
            TConsulta q(db, QStringLiteral(
                "INSERT INTO GastosFijosGenericos (idGastoFijoGenerico, descripcion, codigo, fechaAlta, idUsuario, idEmpresa, estado) "
                "SELECT COALESCE(MAX(idGastoFijoGenerico), 0) + 1, :descripcion, :codigo, :fechaAlta, :idUsuario, :idEmpresa, :estado "
                "FROM GastosFijosGenericos RETURNING idGastoFijoGenerico"));
            q.Bind(QStringLiteral("descripcion"), descripcion.trimmed())
                .Bind(QStringLiteral("codigo"), CodigoDeDescripcion(descripcion));
            for (const QString &c : {QStringLiteral("fechaAlta"), QStringLiteral("idUsuario"), QStringLiteral("idEmpresa"), QStringLiteral("estado")})
                q.Bind(c, auditoria.value(c));
            const int id = int(q.InsertarDevolviendo());
            t.Confirmar();
            return id;
        } catch (const EZupel &) {
            // Any EZupel is retried, not only a key clash, so a lasting error surfaces on the
            // fifth attempt. The attempt's transaction object is already destroyed when this
            // handler runs.
            if (!propia || intento >= 5) throw;
        }
    }
}

QString GastosFijosGenericosABM::SQLListado()
{
    // The filter marker is not SQL: a condition has to take its place before the query can run.
    return QStringLiteral("SELECT idGastoFijoGenerico, descripcion, codigo FROM GastosFijosGenericos\n"
                          "WHERE __FILTRO_DE_BUSQUEDA__ ORDER BY descripcion");
}
