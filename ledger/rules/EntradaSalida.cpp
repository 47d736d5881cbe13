/*
 * Writes, reads and totals the cash movements of the current company. Every insert and update
 * passes through Valores, which checks the movement before any SQL runs; modifications and deletes
 * then go through Ejecutar, whose statements skip rows of a closed cash. When such a statement
 * touches nothing, Rechazar reads the row again to tell the user why. Filas and Totales share one
 * query text, so a total covers the same rows as its list, while the listing has its own query and
 * gives exits a negative amount.
 */
#include "ledger/rules/EntradaSalida.h"
#include "ledger/rules/DialogosCaja.h"
#include "ledger/rules/GuardarFila.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/Transaccion.h"
#include "db/LecturaAdelante.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include <QRegularExpression>
#include <QTime>

namespace {
using namespace EntradaSalida;

// RETURNING hands back the new id, which Insertar returns. Movimiento is written only here: the
// update below doesn't name it, so a movement keeps its kind for life.
const QString SQLInsertar = QStringLiteral(
    "INSERT INTO ENTRADA_SALIDA (Fecha, Hora, Movimiento, Concepto, Monto, idRecaudadora, idGastoFijoEmpresa, fechaAlta, "
    "idUsuario, idEmpresa, estado) VALUES (:Fecha, :Hora, :Movimiento, :Concepto, :Monto, :idRecaudadora, :idGastoFijoEmpresa, "
    ":fechaAlta, :idUsuario, :idEmpresa, :estado) RETURNING idEntradaSalida");
// Only an open row is written: the guard and the write are one statement,
// so a row closed meanwhile is never changed.
const QString SQLModificar = QStringLiteral(
    "UPDATE ENTRADA_SALIDA SET Fecha = :Fecha, Hora = :Hora, Concepto = :Concepto, Monto = :Monto, idRecaudadora = :idRecaudadora, "
    "idGastoFijoEmpresa = :idGastoFijoEmpresa, fechaMod = :fechaMod, idUsuario = :idUsuario, estado = :estado "
    "WHERE idEntradaSalida = :idEntradaSalida AND idEmpresa = :idEmpresa AND idCierre IS NULL");
// Carries the same idCierre guard as the update, so a closed row survives and the statement
// reports zero rows.
const QString SQLEliminar = QStringLiteral(
    "DELETE FROM ENTRADA_SALIDA WHERE idEntradaSalida = :idEntradaSalida AND idEmpresa = :idEmpresa AND idCierre IS NULL");
// Fila reads these columns by position, 0 to 8; a change of order or a new column in the middle
// has to be made there too.
const QString Columnas =
    QStringLiteral("idEntradaSalida, Fecha, Hora, Concepto, Monto, idRecaudadora, idCierre, Movimiento, idGastoFijoEmpresa");

const QString NoEncontrado = QStringLiteral("No se pudieron encontrar los datos requeridos!");

// Both -1 and 0 mean "none" and are stored as a NULL of integer type; Fila turns the NULL back
// into -1.
QVariant IdONulo(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>()); }

// The audit columns store the letter of the mode a row was written in.
QChar LetraAuditoria(TModoEntradaSalidaABM modo)
{
    switch (modo) {
    case TModoEntradaSalidaABM::Alta: return u'A';
    case TModoEntradaSalidaABM::Modificacion: return u'M';
    }
    return {};
}

// Throws on an invalid movement before the map is built. A concept longer than LargoConcepto is
// cut, not refused.
QVariantMap Valores(const TMovimientoCaja &m, TModoEntradaSalidaABM modo)
{
    Verificar(m);
    QVariantMap v{{QStringLiteral("Fecha"), FechaParaBD(m.fecha)},
                  {QStringLiteral("Hora"), HoraParaGuardar(m.hora)},
                  {QStringLiteral("Movimiento"), QString(m.movimiento)},
                  {QStringLiteral("Concepto"), m.concepto.left(LargoConcepto)},
                  {QStringLiteral("Monto"), m.monto.ToVariant()},
                  {QStringLiteral("idRecaudadora"), IdONulo(m.idRecaudadora)},
                  {QStringLiteral("idGastoFijoEmpresa"), IdONulo(m.idGastoFijoEmpresa)}};
    // The SQL also names idUsuario, idEmpresa, estado and fechaAlta or fechaMod; none of them is
    // in the map yet, so they have to come from this call.
    SetCamposAuditoria(v, LetraAuditoria(modo));
    return v;
}

TFilaCaja Fila(const TConsulta &q)
{
    TFilaCaja f;
    f.idEntradaSalida = q.Valor(0).toInt();
    f.datos.fecha = ComoFecha(q.Valor(1));
    // A NULL hour is read as HoraVacia, the same value HoraParaGuardar gives for a blank one.
    f.datos.hora = q.Valor(2).isNull() ? HoraVacia : ComoTexto(q.Valor(2));
    f.datos.concepto = ComoTexto(q.Valor(3));
    f.datos.monto = Currency::FromVariant(q.Valor(4));
    f.datos.idRecaudadora = NVL(q.Valor(5), -1).toInt();
    // A row counts as closed as soon as it carries an idCierre, the column the guarded statements
    // test.
    f.cerrada = !q.Valor(6).isNull();
    // Tolerates padding and lower case: "e " becomes 'E'. A blank or NULL column gives a null
    // QChar, which Verificar would refuse on a later save.
    const QString movimiento = ComoTexto(q.Valor(7)).trimmed().toUpper();
    f.datos.movimiento = movimiento.isEmpty() ? QChar() : movimiento.at(0);
    f.datos.idGastoFijoEmpresa = NVL(q.Valor(8), -1).toInt();
    return f;
}

// Why a guarded write touched no row: the row is closed, or not there.
[[noreturn]] void Rechazar(int idEntradaSalida, QChar accion)
{
    // Cargar itself throws NoEncontrado when the row is missing or belongs to another company, so
    // only an existing row gets past this line.
    const TFilaCaja f = Cargar(idEntradaSalida);
    if (f.cerrada) throw EZupel(TextoCerrada(accion, f.datos.movimiento));
    // Reached when the row is there and open by the time it is read, for instance because it was
    // reopened after the write had skipped it.
    throw EZupel(NoEncontrado);
}

// The affected row count decides the outcome: with zero, Rechazar always throws, so Confirmar is
// reached only when a row was written.
void Ejecutar(const QString &sql, const QVariantMap &v, int idEntradaSalida, QChar accion)
{
    TTransaccion t;
    TConsulta q(sql);
    Enlazar(q, sql, v);
    q.Exec();
    if (q.FilasAfectadas() == 0) Rechazar(idEntradaSalida, accion);
    t.Confirmar();
}
}

// The sign becomes the kind and the amount is stored without it: 250 gives an entry of 250, and
// -250 an exit of 250. Zero counts as an exit of 0. The date and time are the computer's current
// ones; the remaining fields keep their defaults for the caller to fill.
TMovimientoCaja EntradaSalida::MovimientoDeImporte(Currency importe)
{
    TMovimientoCaja m;
    m.fecha = QDate::currentDate();
    m.hora = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    m.movimiento = importe > Currency() ? Entrada : Salida;
    m.monto = importe > Currency() ? importe : -importe;
    return m;
}

// Blank text and a lone ":" both become HoraVacia. Otherwise two digits are required on each side:
// " 09:30 " is stored as "09:30", while "9:30" and "24:00" are refused.
QString EntradaSalida::HoraParaGuardar(const QString &hora)
{
    const QString t = hora.trimmed();
    if (t.isEmpty() || t == QStringLiteral(":")) return HoraVacia;
    static const QRegularExpression forma(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    if (!forma.match(t).hasMatch())
        throw EZupel(QStringLiteral("La hora «%1» no es válida: debe ser hh:mm, de 00:00 a 23:59, o quedar en blanco.").arg(hora));
    return t;
}

// Throws at the first broken rule, so the user sees one problem at a time. An amount of zero and
// one equal to MontoMaximo both pass.
void EntradaSalida::Verificar(const TMovimientoCaja &m)
{
    if (m.movimiento != Entrada && m.movimiento != Salida)
        throw EZupel(QStringLiteral("El movimiento de caja debe ser una entrada (E) o una salida (S)."));
    if (!m.fecha.isValid()) throw EZupel(QStringLiteral("Debe indicar la fecha del movimiento de caja."));
    if (m.monto < Currency())
        throw EZupel(QStringLiteral("El monto de un movimiento de caja no puede ser negativo: el tipo de movimiento indica si entra o sale."));
    if (m.monto > MontoMaximo) throw EZupel(QStringLiteral("El monto de un movimiento de caja no puede superar 999.999.999,00."));
    // Called only for its exception; Valores calls it again for the text to store.
    HoraParaGuardar(m.hora);
}

int EntradaSalida::Insertar(const TMovimientoCaja &m)
{
    // Checked before the transaction starts, so a refused movement never opens one.
    const QVariantMap v = Valores(m, TModoEntradaSalidaABM::Alta);
    TTransaccion t;
    TConsulta q(SQLInsertar);
    Enlazar(q, SQLInsertar, v);
    const int id = int(q.InsertarDevolviendo());
    t.Confirmar();
    return id;
}

// The kind in m must be valid to pass Verificar but isn't saved, because the update leaves
// Movimiento alone.
void EntradaSalida::Modificar(int idEntradaSalida, const TMovimientoCaja &m)
{
    QVariantMap v = Valores(m, TModoEntradaSalidaABM::Modificacion);
    v.insert(QStringLiteral("idEntradaSalida"), idEntradaSalida);
    Ejecutar(SQLModificar, v, idEntradaSalida, u'M');
}

void EntradaSalida::Eliminar(int idEntradaSalida)
{
    Ejecutar(SQLEliminar,
             {{QStringLiteral("idEntradaSalida"), idEntradaSalida}, {QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}},
             idEntradaSalida, u'E');
}

// Finds closed movements as well, which Rechazar depends on to tell a closed row from a missing
// one.
TFilaCaja EntradaSalida::Cargar(int idEntradaSalida)
{
    TConsulta q(QStringLiteral("SELECT ") + Columnas
                + QStringLiteral(" FROM ENTRADA_SALIDA WHERE idEntradaSalida = :id AND idEmpresa = :idEmpresa"));
    q.Bind(QStringLiteral("id"), idEntradaSalida).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa).Exec();
    if (!q.Next()) throw EZupel(NoEncontrado);
    return Fila(q);
}

// Any action other than 'M' reads as a delete, and any kind other than Salida as an entry. With
// 'M' and 'S' the text begins "No puede modificar la Salida".
QString EntradaSalida::TextoCerrada(QChar accion, QChar movimiento)
{
    const QString verbo = accion == u'M' ? QStringLiteral("modificar") : QStringLiteral("eliminar");
    const QString tipo = movimiento == Salida ? QStringLiteral("Salida") : QStringLiteral("Entrada");
    return QStringLiteral("No puede %1 la %2, la misma pertenece a una caja cerrada.").arg(verbo, tipo);
}

// Both end dates are included. With an entity chosen, rows whose idRecaudadora is NULL drop out,
// since NULL equals nothing. The id comes last in the order so that movements of the same minute
// keep a stable sequence.
QString EntradaSalida::SQLLista()
{
    return QStringLiteral("SELECT ") + Columnas
           + QStringLiteral(" FROM ENTRADA_SALIDA WHERE idEmpresa = :idEmpresa AND Movimiento = :movimiento AND Fecha >= :desde "
                            "AND Fecha <= :hasta AND (:todas = 1 OR idRecaudadora = :idRecaudadora) ORDER BY Fecha, Hora, idEntradaSalida");
}

// An idRecaudadora of -1 sets todas to 1, which switches the entity condition off; 5 sets it to 0
// and keeps only the rows of entity 5.
QVariantMap EntradaSalida::ParametrosLista(const TFiltroCaja &f, QChar movimiento)
{
    return {{QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa},
            {QStringLiteral("movimiento"), QString(movimiento)},
            {QStringLiteral("desde"), f.desde},
            {QStringLiteral("hasta"), f.hasta},
            {QStringLiteral("todas"), f.idRecaudadora == -1 ? 1 : 0},
            {QStringLiteral("idRecaudadora"), f.idRecaudadora}};
}

QList<TFilaCaja> EntradaSalida::Filas(const TFiltroCaja &f, QChar movimiento)
{
    const QString sql = SQLLista();
    TConsulta q(sql);
    Enlazar(q, sql, ParametrosLista(f, movimiento));
    q.Exec();
    QList<TFilaCaja> r;
    while (q.Next()) r << Fila(q);
    return r;
}

EntradaSalida::TTotalesCaja EntradaSalida::Totales(const TFiltroCaja &f)
{
    // Added up as the rows are read, none of them kept.
    const auto suma = [&f](QChar movimiento) {
        // The query text and parameters are those of Filas, run once per kind.
        const QString sql = SQLLista();
        TConsulta q(sql);
        Enlazar(q, sql, ParametrosLista(f, movimiento));
        q.Exec();
        Currency total;
        while (q.Next()) total += Fila(q).datos.monto;
        return total;
    };
    // Braces evaluate from left to right, so entries are added up first; the order must match the
    // fields of TTotalesCaja.
    return {suma(Entrada), suma(Salida)};
}

// The listing reads a missing entity as -1, which is the choice "every
// movement": with an entity chosen, the rows are those the window shows.
EntradaSalida::TLecturaListado::TLecturaListado(const TFiltroCaja &f)
    : m_q(std::make_unique<TLecturaAdelante>(
          QStringLiteral("SELECT Fecha, Hora, Movimiento, Concepto, Monto FROM ENTRADA_SALIDA "
                         "WHERE idEmpresa = :idEmpresa AND Fecha >= :desde AND Fecha <= :hasta "
                         "AND (:todas = 1 OR COALESCE(idRecaudadora, -1) = :idRecaudadora) "
                         "ORDER BY Fecha, Hora, idEntradaSalida"),
          QVariantMap{{QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}, {QStringLiteral("desde"), f.desde},
                      {QStringLiteral("hasta"), f.hasta}, {QStringLiteral("todas"), f.idRecaudadora == -1 ? 1 : 0},
                      {QStringLiteral("idRecaudadora"), f.idRecaudadora}},
          QStringLiteral("No se pudo leer el listado de caja")))
{
}

// Defined here because unique_ptr can only destroy a complete type, and this is where the header
// of TLecturaAdelante is included.
EntradaSalida::TLecturaListado::~TLecturaListado() = default;

// Returns false at the end and leaves fila untouched. Positions 0 to 4 follow the SELECT in the
// constructor above, not Columnas.
bool EntradaSalida::TLecturaListado::Siguiente(TFilaListadoCaja &fila)
{
    if (!m_q->Siguiente()) return false;
    const TLecturaAdelante &q = *m_q;
    // Only "S", in either case and with padding ignored, counts as an exit; everything else is
    // listed as an entry.
    const bool salida = ComoTexto(q.Valor(2)).trimmed().compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0;
    const Currency monto = Currency::FromVariant(q.Valor(4));
    // The stored amount carries no sign, so exits are negated here: an exit of 100 is listed as
    // "Salida" with -100, and adding up the column gives the balance.
    fila = TFilaListadoCaja{ComoFecha(q.Valor(0)), ComoTexto(q.Valor(1)), salida ? QStringLiteral("Salida") : QStringLiteral("Entrada"),
                            ComoTexto(q.Valor(3)), salida ? -monto : monto};
    return true;
}

// Holds the whole listing in memory; TLecturaListado serves a caller that wants one row at a time.
QList<EntradaSalida::TFilaListadoCaja> EntradaSalida::Listado(const TFiltroCaja &f)
{
    TLecturaListado l(f);
    QList<TFilaListadoCaja> r;
    for (TFilaListadoCaja fila; l.Siguiente(fila);) r << fila;
    return r;
}
