/*
 * Loads a property with what it owns and runs the single reads and state changes other operations
 * need. Cargar fetches one row with the text of ColumnasYTablas and hands it to CargarDesdeQuery,
 * which fills the fields, then queries persons and fixed expenses. Queries on Inmuebles and
 * TiposDeInmuebles filter by UsuarioActual.idEmpresa; expenses, operations and contracts are
 * reached by property id alone. The writers accept a connection so that a check and its update
 * share the caller's transaction: TomarInmueble moves the state through CambiarEstadoInmuebleSi
 * and raises the text of MensajeInmuebleOcupado when nothing moved.
 */
#include "clients/rules/Inmueble.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Rutas.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/Dialecto.h"
#include "session/Globales.h"
#include <QDir>
#include <QSqlRecord>

namespace {
// A column the query did not select gives an invalid QVariant, which the readers below treat like
// a null, so a row with fewer columns still loads.
QVariant Campo(const QSqlRecord &fila, const char *nombre)
{
    const int i = fila.indexOf(QLatin1String(nombre)); // QSqlRecord ignores case
    return i < 0 ? QVariant() : fila.value(i);
}
// The default covers a null and an absent column alike; a stored 0 is kept as 0.
int Entero(const QSqlRecord &fila, const char *nombre, int nulo)
{
    const QVariant v = Campo(fila, nombre);
    return v.isNull() ? nulo : v.toInt();
}
bool Bandera(const QSqlRecord &fila, const char *nombre) { return ComoBool(NVL(Campo(fila, nombre), false)); }

// Shared by CargarGastosFijos and GetGastosFijosDelMes so that both give
// TGastoFijo::CargarDesdeQuery the same columns; one left out here would load as its default
// without an error.
const QString ColumnasGasto = QStringLiteral(
    "descripcion, monto, porcentaje, entregaPagoAlProp, trasladaMontoAFactura, incluirEnComision, calculaPorcentaje, "
    "solicitarComprobante, idGastoFijoGenerico");

// Reads a column of the company's type; invalid QVariant when there is no such type.
QVariant ColumnaDelTipo(const char *columna, int idTipo)
{
    // A column name cannot be a bound parameter, so it goes into the text; pass a literal from the
    // code here, not user input.
    TConsulta q(QStringLiteral("SELECT %1 FROM TiposDeInmuebles WHERE idTipo = :idTipo AND idEmpresa = :idEmpresa").arg(QString::fromUtf8(columna)));
    q.Bind(QStringLiteral("idTipo"), idTipo).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    return q.Escalar();
}
// A type that does not exist in the company and a type with a null day both give the default.
int DiaDelTipo(const char *columna, int idTipo, int nulo)
{
    const QVariant v = ColumnaDelTipo(columna, idTipo);
    return v.isNull() ? nulo : v.toInt();
}

// A default-constructed QSqlDatabase is not valid, so a caller that passes none gets TDM's
// connection; a valid one is kept, which is what puts the statement in that caller's transaction.
QSqlDatabase ConexionO(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }
}

// --- State -----------------------------------------------------------------

TEstadoInmueble::TEstadoInmueble(int id)
{
    TConsulta q(QStringLiteral("SELECT idEstado, descripcion FROM Estados WHERE idEstado = :id"));
    q.Bind(QStringLiteral("id"), id).Exec();
    if (q.Next()) CargarDesdeQuery(q.Registro());
}

void TEstadoInmueble::CargarDesdeQuery(const QSqlRecord &fila)
{
    idEstado = Entero(fila, "idEstado", 0);
    descripcion = ComoTexto(Campo(fila, "descripcion"));
}

// --- Fixed expenses --------------------------------------------------------

void TGastoFijo::CargarDesdeQuery(const QSqlRecord &fila)
{
    descripcion = ComoTexto(Campo(fila, "descripcion"));
    monto = Currency::FromVariant(Campo(fila, "monto"));
    porcentaje = Currency::FromVariant(Campo(fila, "porcentaje"));
    entregaPagoAlProp = Bandera(fila, "entregaPagoAlProp");
    trasladaMontoAFactura = Bandera(fila, "trasladaMontoAFactura");
    incluirEnComision = Bandera(fila, "incluirEnComision");
    calculaPorcentaje = Bandera(fila, "calculaPorcentaje");
    solicitarComprobante = Bandera(fila, "solicitarComprobante");
    idGastoFijoGenerico = Entero(fila, "idGastoFijoGenerico", -1);
}

TCargoGastoFijo CargoDelMes(const TGastoFijo &gasto, Currency alquilerDelMes)
{
    // Tested first, so a voucher expense charges nothing even when it also has an amount or a
    // percentage.
    if (gasto.solicitarComprobante) return {true, Currency()};
    // With a rent of 50000 and a percentage of 10 the charge is 5000. A percentage expense whose
    // percentage is 0 falls through to its stored amount.
    if (gasto.calculaPorcentaje && gasto.porcentaje != Currency())
        return {false, Currency::Porcentaje(alquilerDelMes, gasto.porcentaje)};
    return {false, gasto.monto};
}

QString ColumnaMes(int mes)
{
    // The number is checked before it reaches MesEnLetras, so an out-of-range month raises an
    // error instead of forming an unknown column name.
    if (mes < 1 || mes > 12) throw EZupel(QStringLiteral("Mes no válido: %1.").arg(mes));
    return QStringLiteral("aplica") + MesEnLetras(mes);
}

// The text given is only compared; the column is built from the month number that matched. " enero
// " therefore gives aplicaEnero, and the result can be placed in SQL text.
QString ColumnaMes(const QString &nombreMes)
{
    const QString buscado = nombreMes.trimmed();
    for (int m = 1; m <= 12; ++m)
        if (buscado.compare(MesEnLetras(m), Qt::CaseInsensitive) == 0) return ColumnaMes(m);
    throw EZupel(QStringLiteral("Mes no válido: «%1».").arg(nombreMes));
}

// --- Property --------------------------------------------------------------

TInmueble::TInmueble()
{
    // The numeric idEstado stays 0 in a new property while Estado says available; EstaDisponible
    // accepts 0, so the two agree.
    Estado.SetIdEstado(Sesion::EstadosInmueble.Disponible);
}

QString TInmueble::ColumnasYTablas()
{
    // The inner join leaves out a property whose type row is missing, while the left join keeps
    // one without a state row and gives a null DescEstado. The final blank lets callers append
    // WHERE directly.
    return QStringLiteral(
        "I.idInmueble, I.idTipoInmueble, I.idPais, I.idProvincia, I.idLocalidad, I.idPropietario, I.idEstado, I.fechaIngreso, "
        "I.direccion, I.codigo AS Codigo, I.calle, I.numero, I.piso, I.dpto, I.cantDormitorios, I.descripcion, "
        "T.Nombre AS TipoInmueble, T.diaInicialCalculoMora, COALESCE(I.idDerivador, -1) AS idDerivador, "
        "E.descripcion AS DescEstado "
        "FROM Inmuebles I INNER JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
        "LEFT JOIN Estados E ON E.idEstado = I.idEstado ");
}

void TInmueble::Cargar(int id)
{
    TConsulta q(QStringLiteral("SELECT ") + ColumnasYTablas()
                + QStringLiteral("WHERE I.idInmueble = :idInmueble AND I.idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("idInmueble"), id).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el inmueble con código interno %1.").arg(id));
    CargarDesdeQuery(q.Registro());
}

// Runs further queries for each row: the fixed expenses, the owner and referrer when set, and the
// state when the row lacks DescEstado. Filling a long list this way multiplies the round trips.
void TInmueble::CargarDesdeQuery(const QSqlRecord &fila)
{
    idInmueble = Entero(fila, "idInmueble", 0);
    idTipoInmueble = Entero(fila, "idTipoInmueble", 0);
    idPais = Entero(fila, "idPais", 0);
    idProvincia = Entero(fila, "idProvincia", 0);
    idLocalidad = Entero(fila, "idLocalidad", 0);
    idPropietario = Entero(fila, "idPropietario", 0);
    idEstado = Entero(fila, "idEstado", 0);
    fechaIngreso = ComoFecha(Campo(fila, "fechaIngreso"));
    direccion = ComoTexto(Campo(fila, "direccion"));
    Codigo = ComoTexto(Campo(fila, "Codigo"));
    calle = ComoTexto(Campo(fila, "calle"));
    numero = ComoTexto(Campo(fila, "numero"));
    piso = ComoTexto(Campo(fila, "piso"));
    dpto = ComoTexto(Campo(fila, "dpto"));
    cantDormitorios = Entero(fila, "cantDormitorios", 0);
    descripcion = ComoTexto(Campo(fila, "descripcion"));
    TipoInmueble = ComoTexto(Campo(fila, "TipoInmueble"));
    diaInicialCalculoMora = Entero(fila, "diaInicialCalculoMora", 1);
    idDerivador = Entero(fila, "idDerivador", -1);

    // The state's description comes with the row when the query joined it.
    if (fila.indexOf(QStringLiteral("DescEstado")) >= 0) {
        // Starting from an empty state stops a reused object from keeping the previous property's.
        // When the joined description is null, Estado keeps id 0 although idEstado holds the row's
        // value.
        Estado = TEstadoInmueble();
        if (!Campo(fila, "DescEstado").isNull()) {
            Estado.SetIdEstado(idEstado);
            Estado.SetDescripcion(ComoTexto(Campo(fila, "DescEstado")));
        }
    } else {
        Estado = TEstadoInmueble(idEstado);
    }
    // Both persons are replaced before loading, so an object loaded a second time does not keep
    // the old owner or referrer when the new row has none.
    Derivador = TPersona();
    if (TieneDerivador()) Derivador.Cargar(idDerivador);
    Propietario = TPersona();
    if (idPropietario > 0) Propietario.Cargar(idPropietario);
    // Must follow the assignment of idInmueble, which its query uses.
    CargarGastosFijos();
}

void TInmueble::CargarGastosFijos()
{
    // Cleared first because the loop appends; a second call would otherwise duplicate the
    // expenses.
    GastosFijos.clear();
    TConsulta q(QStringLiteral("SELECT ") + ColumnasGasto
                + QStringLiteral(" FROM GastosFijosDeInmueble WHERE idInmueble = :id ORDER BY idGastoFijo"));
    q.Bind(QStringLiteral("id"), idInmueble).Exec();
    while (q.Next()) {
        TGastoFijo g;
        g.CargarDesdeQuery(q.Registro());
        GastosFijos << g;
    }
}

// Queries the database on each call and keeps nothing in the property, so the terms are those
// stored at that moment.
TOperacion TInmueble::GetOperacion(int idOperacion) const
{
    TOperacion o;
    o.idInmueble = idInmueble;
    o.idOperacion = idOperacion;
    TConsulta q(QStringLiteral("SELECT precio, idMoneda, porcComisionInmo, porcComisionFacturable, topeFacturable, ajuste, "
                               "precioAConsultarEnWeb, obs FROM OperacionesDeInmueble "
                               "WHERE idInmueble = :idInmueble AND idOperacion = :idOperacion"));
    q.Bind(QStringLiteral("idInmueble"), idInmueble).Bind(QStringLiteral("idOperacion"), idOperacion).Exec();
    if (!q.Next()) return o;
    const QSqlRecord f = q.Registro();
    o.precio = Currency::FromVariant(Campo(f, "precio"));
    o.idMoneda = Entero(f, "idMoneda", 0);
    o.porcComisionInmo = Currency::FromVariant(Campo(f, "porcComisionInmo"));
    o.porcComisionFacturable = Currency::FromVariant(Campo(f, "porcComisionFacturable"));
    o.topeFacturable = Currency::FromVariant(Campo(f, "topeFacturable"));
    o.ajuste = Currency::FromVariant(Campo(f, "ajuste"));
    o.precioAConsultarEnWeb = Bandera(f, "precioAConsultarEnWeb");
    o.Obs = ComoTexto(Campo(f, "obs"));
    return o;
}

bool TInmueble::TieneOperacion(int idOperacion) const
{
    TConsulta q(QStringLiteral("SELECT 1 FROM OperacionesDeInmueble WHERE idInmueble = :idInmueble AND idOperacion = :idOperacion"));
    q.Bind(QStringLiteral("idInmueble"), idInmueble).Bind(QStringLiteral("idOperacion"), idOperacion);
    // The query selects the constant 1, so a valid value means a row exists, whatever its columns
    // hold.
    return q.Escalar().isValid();
}

bool TInmueble::EstaDisponible() const
{
    // CargarDesdeQuery reads a null state as 0, hence 0 counts as available.
    return idEstado == 0 || idEstado == Sesion::EstadosInmueble.Disponible;
}

QString TInmueble::GetDescripcionInterna() const { return DescripcionInterna(Codigo, TipoInmueble, direccion, numero, piso, dpto); }

QString TInmueble::DescripcionInterna(const QString &codigo, const QString &tipo, const QString &direccion, const QString &numero,
                                      const QString &piso, const QString &dpto)
{
    const QString inicio = QStringLiteral("(%1) %2 En ").arg(codigo, tipo);
    // The floor alone picks the form: with a blank floor the flat is not shown, and with a floor
    // "Dto:" appears even when the flat is empty.
    if (piso.trimmed().isEmpty()) return inicio + DireccionConNumero(direccion, numero);
    return inicio + direccion + QStringLiteral(" - Nro:%1 Piso:%2 Dto:%3").arg(numero, piso, dpto);
}

QString TInmueble::GetTipoEnDireccion() const { return TipoInmueble + QStringLiteral(" En ") + direccion; }

QString TInmueble::GetDireccionConNumero() const { return DireccionConNumero(direccion, numero); }

QString TInmueble::DireccionConNumero(const QString &direccion, const QString &numero)
{
    const QString n = numero.trimmed(), d = direccion.trimmed();
    // The blank before the number makes it match as a whole word: "Mitre 1234" with "1234" stays
    // as it is, but "Mitre 11234" with "1234" becomes "Mitre 11234 1234".
    if (n.isEmpty() || d == n || d.endsWith(u' ' + n)) return direccion;
    return d + u' ' + n;
}

QString TInmueble::DireccionCompleta(const QString &direccion, const QString &numero, const QString &piso, const QString &dpto)
{
    QStringList partes;
    // Blank parts are skipped and the rest keep this order: "Calle 50" with no number, floor 3 and
    // no flat gives "Calle 50 - Piso:3".
    for (const auto &[rotulo, valor] : {std::pair{QStringLiteral("Nro:"), numero}, std::pair{QStringLiteral("Piso:"), piso},
                                        std::pair{QStringLiteral("Dto:"), dpto}})
        if (!valor.trimmed().isEmpty()) partes << rotulo + valor.trimmed();
    const QString calle = direccion.trimmed();
    return partes.isEmpty() ? calle : calle + QStringLiteral(" - ") + partes.join(u' ');
}

// Reads the name from the type's row by idTipoInmueble, so it does not depend on TipoInmueble
// having been loaded.
QString TInmueble::GetNombreTipoInmueble() const
{
    return ComoTexto(ColumnaDelTipo("Nombre", idTipoInmueble));
}

TGastosFijos TInmueble::GetGastosFijosDelMes(const QString &nombreMes) const
{
    // ColumnaMes raises EZupel for an unknown month before any query runs.
    TConsulta q(QStringLiteral("SELECT %1 FROM GastosFijosDeInmueble WHERE idInmueble = :id AND %2 = 1 ORDER BY idGastoFijo")
                    .arg(ColumnasGasto, ColumnaMes(nombreMes)));
    q.Bind(QStringLiteral("id"), idInmueble).Exec();
    TGastosFijos r;
    while (q.Next()) {
        TGastoFijo g;
        g.CargarDesdeQuery(q.Registro());
        r << g;
    }
    return r;
}

// Adds stored amounts, not charges: an expense of 300 flagged as percentage counts as 300 here,
// whereas CargoDelMes would work out its share of the rent.
Currency TInmueble::GetTotalGastosFijosDelMes(const QString &nombreMes) const
{
    TConsulta q(QStringLiteral("SELECT SUM(monto) FROM GastosFijosDeInmueble WHERE idInmueble = :id AND %1 = 1")
                    .arg(ColumnaMes(nombreMes)));
    q.Bind(QStringLiteral("id"), idInmueble);
    return Currency::FromVariant(q.Escalar());
}

// --- Helpers ---------------------------------------------------------------

bool AplicaTopeFacturableAlq(int idTipo) { return ComoBool(NVL(ColumnaDelTipo("aplicaTopeFacturableAlq", idTipo), false)); }

int GetDiaVtoTipoInmueble(int idTipo, bool paraImpresion)
{
    return paraImpresion ? DiaDelTipo("diaVtoImpresion", idTipo, 5) : DiaDelTipo("diaVto", idTipo, 10);
}

int GetDiaVtoPropTipoInmueble(int idTipo) { return DiaDelTipo("diaVtoProp", idTipo, 10); }
int GetDiaInicialCalculoMoraTipoInmueble(int idTipo) { return DiaDelTipo("diaInicialCalculoMora", idTipo, 1); }

int GetAlquilerActivoDeInmueble(int idInmueble)
{
    TConsulta q(QStringLiteral("SELECT idAlquiler FROM Alquileres WHERE idInmueble = :id AND activo = 1 ORDER BY idAlquiler LIMIT 1"));
    q.Bind(QStringLiteral("id"), idInmueble);
    // With no active contract the value is invalid and converts to 0.
    return q.Escalar().toInt();
}

QString GetRutaInstalacion()
{
    const QString ruta = ParametrosEmpresa.rutaInstalacion.trimmed();
    const QString base = !ruta.isEmpty() && QDir(ruta).exists() ? ruta : Rutas::CarpetaInstalacion();
    QString r = QDir::cleanPath(QDir(base).absolutePath());
    // Tested while separators are still "/", before the native conversion; a root folder already
    // ends in one and must not get a second.
    if (!r.endsWith(u'/')) r += u'/';
    return QDir::toNativeSeparators(r);
}

// Sets the state whatever the current one is; when another user may have taken the property,
// CambiarEstadoInmuebleSi makes the move conditional.
void GuardarEstadoInmueble(int idInmueble, int idEstado, const QSqlDatabase &db)
{
    TConsulta q(ConexionO(db), QStringLiteral("UPDATE Inmuebles SET archivado = 0, idEstado = :idEstado "
                                              "WHERE idInmueble = :idInmueble AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("idEstado"), idEstado).Bind(QStringLiteral("idInmueble"), idInmueble)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
}

void GuardarPropietarioInmueble(int idInmueble, int idPropietario, const QSqlDatabase &db)
{
    TConsulta q(ConexionO(db), QStringLiteral("UPDATE Inmuebles SET idPropietario = :idPropietario "
                                              "WHERE idInmueble = :idInmueble AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("idPropietario"), idPropietario).Bind(QStringLiteral("idInmueble"), idInmueble)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
}

bool CambiarEstadoInmuebleSi(int idInmueble, const QList<int> &desde, int hacia, const QSqlDatabase &db)
{
    // An empty list would produce "IN ()", which is not standard SQL; with no allowed state
    // nothing can move.
    if (desde.isEmpty()) return false;
    QStringList marcas;
    // One parameter for each state: two states give ":desde0, :desde1", bound by the same index
    // below.
    for (int i = 0; i < desde.size(); ++i) marcas << QStringLiteral(":desde%1").arg(i);
    TConsulta q(ConexionO(db), QStringLiteral("UPDATE Inmuebles SET archivado = 0, idEstado = :hacia "
                                              "WHERE idInmueble = :idInmueble AND idEmpresa = :idEmpresa "
                                              "AND COALESCE(idEstado, :disponible) IN (%1)").arg(marcas.join(QStringLiteral(", "))));
    q.Bind(QStringLiteral("hacia"), hacia).Bind(QStringLiteral("idInmueble"), idInmueble)
        .Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Bind(QStringLiteral("disponible"), Sesion::EstadosInmueble.Disponible);
    for (int i = 0; i < desde.size(); ++i) q.Bind(QStringLiteral("desde%1").arg(i), desde.at(i));
    q.Exec();
    // The row count is the answer to the check: 0 means the id, the company or the current state
    // did not match.
    return q.FilasAfectadas() > 0;
}

QString MensajeInmuebleOcupado(int idInmueble, const QString &accion, const QSqlDatabase &db)
{
    TConsulta q(ConexionO(db), QStringLiteral("SELECT I.codigo, E.descripcion FROM Inmuebles I "
                                              "LEFT JOIN Estados E ON E.idEstado = I.idEstado "
                                              "WHERE I.idInmueble = :idInmueble AND I.idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("idInmueble"), idInmueble).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    // Returned as text, not raised, so TomarInmueble reports a missing property through the same
    // error path as a taken one.
    if (!q.Next()) return QString::fromUtf8("No se encontró el inmueble con código interno %1.").arg(idInmueble);
    const QString estado = ComoTexto(q.Valor(1)).trimmed();
    return QString::fromUtf8("No se puede %1 el inmueble %2: su estado actual es «%3». Otro usuario pudo haberlo tomado "
                             "mientras usted cargaba los datos; no se guardó nada.")
        .arg(accion, ComoTexto(q.Valor(0)).trimmed(), estado.isEmpty() ? QStringLiteral("Sin definir") : estado);
}

void TomarInmueble(int idInmueble, const QList<int> &desde, int hacia, const QString &accion, const QSqlDatabase &db)
{
    // The message is read after the failed move and on the same connection, so it names the state
    // found then, not the one the dialog showed. The exception leaves any rollback to the caller.
    if (!CambiarEstadoInmuebleSi(idInmueble, desde, hacia, db)) throw EZupel(MensajeInmuebleOcupado(idInmueble, accion, db));
}

int BloquearInmueble(int idInmueble, const QSqlDatabase &db)
{
    // Resolved once so that the lock clause is asked for the same connection that runs the query.
    const QSqlDatabase c = ConexionO(db);
    TConsulta q(c, QStringLiteral("SELECT idEstado FROM Inmuebles WHERE idInmueble = :idInmueble AND idEmpresa = :idEmpresa") +
                       Dialecto::ParaActualizar(c));
    q.Bind(QStringLiteral("idInmueble"), idInmueble).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(QString::fromUtf8("No se encontró el inmueble con código interno %1.").arg(idInmueble));
    return NVL(q.Valor(0), Sesion::EstadosInmueble.Disponible).toInt();
}
