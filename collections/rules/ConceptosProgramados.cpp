/*
 * Checks scheduled concepts, edits one contract's list of them in memory and reports on those of
 * the whole company. In the list, each edit changes a cached row and, when cash is asked for, a
 * waiting cash movement tied to that row by a mark. Aplicar writes both inside a transaction but
 * leaves the pending state alone; Confirmado clears it and must run only after the commit. The
 * report builds its SQL and its parameters from the same filter, so the two must change together.
 */
#include "collections/rules/ConceptosProgramados.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/DineroSql.h"
#include "db/ErrorBD.h"
#include "db/PlantillaSQL.h"
#include "db/Transaccion.h"
#include "session/Globales.h"
#include <QSqlError>
#include <QSqlQuery>

namespace ConceptosProgramados {
namespace {
// A default-constructed connection is not valid, so callers that pass none get the program's own.
QSqlDatabase Conexion(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }
// Datos reads a NULL entity as -1, and this turns -1 back into NULL on the way to the row.
QVariant IdONulo(int id) { return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>()); }
// Numbers months in one unbroken count, so that ranges compare across a year end: 12/2023 is 24288
// and 1/2024 is 24289.
int Periodo(int mes, int anio) { return anio * 12 + mes; }

const QString Columnas =
    QStringLiteral("idConcepto, idAlquiler, descripcion, mes, anio, monto, idPagoAplicado, incluirEnCaja, idRecaudadora");
// The cash row waiting beside a concept not written yet (0: none). Not a
// column: no statement names it.
const QString CampoMarca = QStringLiteral("marcaCaja");
}

bool EsPeriodoPosterior(int mes, int anio, int mesReferencia, int anioReferencia)
{
    return anio > anioReferencia || (anio == anioReferencia && mes > mesReferencia);
}

// Only the newest payment is looked at. If it is unpaid the answer is nothing, even when older
// payments are paid.
std::optional<TPeriodo> UltimoMesPagadoInquilino(int idAlquiler, QSqlDatabase db)
{
    TConsulta q(Conexion(db), QStringLiteral("SELECT pagado, NroMesPagado, AnioPagado, NroMesPagadoHasta, AnioPagadoHasta "
                                             "FROM PagosAlquilerEnc WHERE idAlquiler = :id ORDER BY idPago DESC LIMIT 1"));
    q.Bind(QStringLiteral("id"), idAlquiler);
    q.Exec();
    if (!q.Next()) return std::nullopt;
    if (NVL(q.Valor(0), 0).toInt() != 1 || q.Valor(1).isNull() || q.Valor(2).isNull()) return std::nullopt;
    TPeriodo p{q.Valor(1).toInt(), q.Valor(2).toInt()};
    // A payment of several months paid them all: the reference is its last.
    if (!q.Valor(3).isNull()) {
        // An end month without a year takes the first month's year. A payment from 11/2023 to
        // 2/2024 gives 2/2024; with the end year missing it would read 2/2023, which is not later,
        // so 11/2023 stays.
        const TPeriodo hasta{q.Valor(3).toInt(), NVL(q.Valor(4), p.anio).toInt()};
        if (EsPeriodoPosterior(hasta.mes, hasta.anio, p.mes, p.anio)) p = hasta;
    }
    return p;
}

bool MesLiquidadoAlPropietario(int idAlquiler, int mes, int anio, QSqlDatabase db)
{
    // A month is covered when start <= month <= end in the running count. An owner payment from
    // 11/2023 (24287) to 2/2024 (24290) covers 1/2024 (24289).
    TConsulta q(Conexion(db),
                QStringLiteral("SELECT 1 FROM PagosAlquilerEnc P JOIN PagosAlquilerPropEnc O ON O.idPago = P.idPagoApropietario "
                               "WHERE P.idAlquiler = :id AND O.anioPagado * 12 + O.mesPagado <= :desde "
                               "AND COALESCE(O.anioPagadoHasta, O.anioPagado) * 12 + COALESCE(O.mesPagadoHasta, O.mesPagado) >= :hasta "
                               "LIMIT 1"));
    q.Bind(QStringLiteral("id"), idAlquiler).Bind(QStringLiteral("desde"), Periodo(mes, anio)).Bind(QStringLiteral("hasta"), Periodo(mes, anio));
    return q.Escalar().isValid();
}

// Every check runs and adds its own line, so the user sees all the refusals at once. The two
// database checks run only when switched on.
QStringList Validar(const TDatosConcepto &d, int idAlquiler, const TControles &controles, QSqlDatabase db)
{
    QStringList r;
    if (controles.mesPagadoInquilino) {
        const auto pagado = UltimoMesPagadoInquilino(idAlquiler, db);
        // The concept's month must come after the last paid one: with 5/2024 paid, 5/2024 is
        // refused and 6/2024 accepted. With no paid reference nothing is refused.
        if (pagado && !EsPeriodoPosterior(d.mes, d.anio, pagado->mes, pagado->anio)) r << MesPagadoInquilino;
    }
    if (controles.mesLiquidadoPropietario && MesLiquidadoAlPropietario(idAlquiler, d.mes, d.anio, db)) r << MesLiquidadoPropietario;
    const QString concepto = d.descripcion.trimmed();
    if (concepto.isEmpty()) r << FaltaConcepto;
    // Zero lies within the range checked below, so a missing amount gives this line only. Negative
    // amounts pass, being credits.
    if (EsCeroEnCentavos(d.monto)) r << FaltaMonto;
    // The length is measured on the trimmed text, which is also what Valores stores.
    if (concepto.size() > LargoDescripcion)
        r << QStringLiteral("- El concepto no puede superar %1 caracteres.").arg(LargoDescripcion);
    if (d.monto < MontoMinimo || d.monto > MontoMaximo)
        r << QStringLiteral("- El monto debe estar entre %1 y %2.").arg(FormatearImporte(MontoMinimo, 2), FormatearImporte(MontoMaximo, 2));
    // Also catches a TDatosConcepto whose year was never filled in, as it starts at 0.
    if (d.mes < 1 || d.mes > 12 || d.anio < 1900 || d.anio > 9999) r << QStringLiteral("- El mes o el año no son válidos.");
    return r;
}

// ---------------------------------------------------------------- the list

TConceptosDeAlquiler::TConceptosDeAlquiler(TLado lado)
    : m_lado(lado),
      m_tabla(lado == TLado::Propietario ? QStringLiteral("ConceptosProgramadosPropietarios")
                                         : QStringLiteral("ConceptosProgramadosInquilinos"))
{
    // The table name is put into the text because a table cannot be a bound parameter. Both tables
    // must therefore have the same columns.
    m_filas.SetSentencias(
        {QStringLiteral("INSERT INTO %1 (idAlquiler, descripcion, monto, mes, anio, incluirEnCaja, "
                        "idRecaudadora, idEmpresa) VALUES (:idAlquiler, :descripcion, :monto, :mes, :anio, :incluirEnCaja, "
                        ":idRecaudadora, :idEmpresa) RETURNING idConcepto").arg(m_tabla),
         // Only a concept not applied is written: one applied meanwhile is
         // left as it is, and Aplicar refuses the save.
         QStringLiteral("UPDATE %1 SET descripcion = :descripcion, monto = :monto, mes = :mes, "
                        "anio = :anio, incluirEnCaja = :incluirEnCaja, idRecaudadora = :idRecaudadora "
                        "WHERE idConcepto = :OLD_idConcepto AND idEmpresa = :idEmpresa AND idPagoAplicado IS NULL").arg(m_tabla),
         QStringLiteral("DELETE FROM %1 WHERE idConcepto = :OLD_idConcepto AND idEmpresa = :idEmpresa "
                        "AND idPagoAplicado IS NULL").arg(m_tabla)});
    m_filas.SetCampoClave(QStringLiteral("idConcepto"));
    // The formatters change only what is shown; the cells keep their raw values, which Datos and
    // EstaAplicado depend on. The state column is idPagoAplicado itself, shown as applied when it
    // is not NULL.
    m_filas.SetColumnas({{QStringLiteral("descripcion"), QStringLiteral("Concepto")},
                         {QStringLiteral("mes"), QStringLiteral("Mes"),
                          [](const QVariant &v) { return v.isNull() ? QString() : MesEnLetras(v.toInt()); }},
                         {QStringLiteral("anio"), QString::fromUtf8("Año"),
                          [](const QVariant &v) { return v.isNull() ? QString() : QString::number(v.toInt()); }},
                         {QStringLiteral("monto"), QStringLiteral("Monto"),
                          [](const QVariant &v) { return FormatearImporte(Currency::FromVariant(v), 2); }},
                         {QStringLiteral("idPagoAplicado"), QStringLiteral("Estado"),
                          [](const QVariant &v) { return v.isNull() ? NoAplicado : Aplicado; }},
                         {QStringLiteral("incluirEnCaja"), QString::fromUtf8("Generó mov. caja"),
                          [](const QVariant &v) { return ComoBool(NVL(v, 0)) ? QString::fromUtf8("Sí") : QStringLiteral("No"); }}});
}

void TConceptosDeAlquiler::Cargar(int idAlquiler, bool soloPendientes, QSqlDatabase db)
{
    m_idAlquiler = idAlquiler;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE idAlquiler = :idAlquiler "
                                       "AND idEmpresa = :idEmpresa%3 ORDER BY anio DESC, mes DESC, idConcepto DESC")
                            .arg(Columnas, m_tabla, soloPendientes ? QStringLiteral(" AND idPagoAplicado IS NULL") : QString());
    m_filas.Cargar(Conexion(db), sql,
                   {{QStringLiteral("idAlquiler"), idAlquiler}, {QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}});
    // The mark counter is not set back to 0 with the lists, so marks stay unique for the object's
    // whole life.
    m_caja.clear();
    m_modificados.clear();
    m_eliminados.clear();
    // Must follow the load, since it reads the flags of the rows just read.
    RecordarMovimientos();
}

void TConceptosDeAlquiler::RecordarMovimientos()
{
    // A snapshot of the rows whose cash movement is already stored. The row's own flag cannot tell
    // this later: it is also set when a movement has only been asked for in this session.
    m_conMovimiento.clear();
    for (int f = 0; f < m_filas.Filas(); ++f)
        if (GeneroMovimientoCaja(f)) m_conMovimiento.insert(m_filas.Valor(f, QStringLiteral("idConcepto")).toInt());
}

TDatosConcepto TConceptosDeAlquiler::Datos(int fila) const
{
    TDatosConcepto d;
    d.descripcion = ComoTexto(m_filas.Valor(fila, QStringLiteral("descripcion")));
    // A row with no month or year gets January and the current year, so the dialog has something
    // valid to show.
    d.mes = NVL(m_filas.Valor(fila, QStringLiteral("mes")), 1).toInt();
    d.anio = NVL(m_filas.Valor(fila, QStringLiteral("anio")), QDate::currentDate().year()).toInt();
    d.monto = Currency::FromVariant(m_filas.Valor(fila, QStringLiteral("monto")));
    d.incluirEnCaja = GeneroMovimientoCaja(fila);
    d.idRecaudadora = NVL(m_filas.Valor(fila, QStringLiteral("idRecaudadora")), -1).toInt();
    return d;
}

bool TConceptosDeAlquiler::EstaAplicado(int fila) const { return !m_filas.Valor(fila, QStringLiteral("idPagoAplicado")).isNull(); }

// Reads the flag as the row now has it, which covers movements still waiting to be written;
// m_conMovimiento holds only the stored ones.
bool TConceptosDeAlquiler::GeneroMovimientoCaja(int fila) const
{
    return ComoBool(NVL(m_filas.Valor(fila, QStringLiteral("incluirEnCaja")), 0));
}

int TConceptosDeAlquiler::Marca(int fila) const { return NVL(m_filas.Valor(fila, CampoMarca), 0).toInt(); }

// The two texts are joined with nothing between them, so the contract's description must bring its
// own separator at the end.
EntradaSalida::TMovimientoCaja TConceptosDeAlquiler::Movimiento(const TDatosConcepto &d, const QString &descripcionAlquiler) const
{
    EntradaSalida::TMovimientoCaja m = EntradaSalida::MovimientoDeImporte(d.monto);
    m.concepto = descripcionAlquiler + d.descripcion.trimmed();
    m.idRecaudadora = d.idRecaudadora;
    return m;
}

namespace {
QVariantMap Valores(const TDatosConcepto &d)
{
    return {{QStringLiteral("descripcion"), d.descripcion.trimmed()},
            {QStringLiteral("monto"), d.monto.ToVariant()},
            {QStringLiteral("mes"), d.mes},
            {QStringLiteral("anio"), d.anio},
            {QStringLiteral("incluirEnCaja"), d.incluirEnCaja ? 1 : 0},
            {QStringLiteral("idRecaudadora"), IdONulo(d.idRecaudadora)}};
}
}

// Does not check the data; Validar is a separate call for the caller to make first.
int TConceptosDeAlquiler::Agregar(const TDatosConcepto &d, const QString &descripcionAlquiler)
{
    QVariantMap v = Valores(d);
    v.insert(QStringLiteral("idAlquiler"), m_idAlquiler);
    // A NULL here makes EstaAplicado false, so the new concept can still be changed or deleted
    // before it is saved.
    v.insert(QStringLiteral("idPagoAplicado"), QVariant(QMetaType::fromType<int>()));
    if (d.incluirEnCaja) {
        // The same mark goes to the waiting movement and to the row. It is their only link, as a
        // new concept has no id yet.
        m_caja.append({++m_ultimaMarca, Movimiento(d, descripcionAlquiler)});
        v.insert(CampoMarca, m_ultimaMarca);
    }
    return m_filas.Agregar(v);
}

QString TConceptosDeAlquiler::MotivoNoModificable(int fila) const { return EstaAplicado(fila) ? NoModificarAplicado : QString(); }

void TConceptosDeAlquiler::Modificar(int fila, const TDatosConcepto &d, const QString &descripcionAlquiler)
{
    if (EstaAplicado(fila)) throw EZupel(NoModificarAplicado);
    TDatosConcepto nuevo = d;
    const bool nueva = m_filas.Estado(fila) == TFilasEnCache::TEstadoFila::Nueva;
    // New rows all use 0, which stands for no stored concept.
    const int id = nueva ? 0 : m_filas.Valor(fila, QStringLiteral("idConcepto")).toInt();
    QVariantMap v;
    if (m_conMovimiento.contains(id)) {
        // Its movement is in the cash book: the flag and the entity stay.
        nuevo.incluirEnCaja = true;
        // The entity is read from the row, not from the data given, so the concept goes on
        // agreeing with its stored movement. Text, amount and month do change, without touching
        // that movement.
        nuevo.idRecaudadora = Datos(fila).idRecaudadora;
        v = Valores(nuevo);
    } else {
        // The cash row asked for earlier is asked again from the new values.
        QuitarCaja(Marca(fila));
        // Example: a waiting movement of 500 with mark 1, changed to 800, is dropped and asked for
        // again with mark 2. If cash is no longer wanted, the row keeps mark 0 and nothing waits.
        v = Valores(nuevo);
        v.insert(CampoMarca, 0);
        if (nuevo.incluirEnCaja) {
            m_caja.append({++m_ultimaMarca, Movimiento(nuevo, descripcionAlquiler)});
            v.insert(CampoMarca, m_ultimaMarca);
        }
    }
    // Only stored concepts are noted, once each, for Aplicar to check. No payment can have applied
    // one that is not written yet.
    if (!nueva && !m_modificados.contains(id)) m_modificados.append(id);
    m_filas.Modificar(fila, v);
}

void TConceptosDeAlquiler::QuitarCaja(int marca)
{
    // Mark 0 means that no movement waits for the row.
    if (marca == 0) return;
    for (int i = 0; i < m_caja.size(); ++i)
        if (m_caja[i].marca == marca) m_caja.removeAt(i--);
}

// Only tells the caller what to do. Eliminar does not ask about the cash movement, so the question
// has to be put before calling it.
TConceptosDeAlquiler::TBaja TConceptosDeAlquiler::Baja(int fila) const
{
    if (EstaAplicado(fila)) return TBaja::Aplicado;
    // A movement asked for but not written yet simply goes with its concept.
    if (m_filas.Estado(fila) != TFilasEnCache::TEstadoFila::Nueva
        && m_conMovimiento.contains(m_filas.Valor(fila, QStringLiteral("idConcepto")).toInt()))
        return TBaja::ConMovimientoDeCaja;
    return TBaja::Permitida;
}

void TConceptosDeAlquiler::Eliminar(int fila)
{
    if (EstaAplicado(fila)) throw EZupel(NoEliminarAplicado);
    // The mark and the id are read before the row is removed, because afterwards the index no
    // longer names this concept.
    QuitarCaja(Marca(fila));
    if (m_filas.Estado(fila) != TFilasEnCache::TEstadoFila::Nueva)
        m_eliminados.append(m_filas.Valor(fila, QStringLiteral("idConcepto")).toInt());
    m_filas.Eliminar(fila);
}

// Waiting movements count as changes too, since Aplicar would write them.
bool TConceptosDeAlquiler::HayCambios() const { return m_filas.HayCambios() || !m_caja.isEmpty(); }

QList<EntradaSalida::TMovimientoCaja> TConceptosDeAlquiler::MovimientosPendientes() const
{
    QList<EntradaSalida::TMovimientoCaja> r;
    for (const TCajaPendiente &c : m_caja) r << c.movimiento;
    return r;
}

void TConceptosDeAlquiler::Aplicar()
{
    QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    // The written rows keep their pending state until Confirmado. If a later step throws, the
    // transaction is not confirmed and a retry still has everything to write.
    m_filas.Aplicar(db, {{QStringLiteral("idAlquiler"), m_idAlquiler}, {QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}});
    // The guarded writes skip a concept another user's payment applied since
    // the list was read; finding one refuses the whole save.
    const auto aplicadoMientras = [&](int idConcepto) {
        TConsulta q(db, QStringLiteral("SELECT 1 FROM %1 WHERE idConcepto = :id AND idPagoAplicado IS NOT NULL").arg(m_tabla));
        q.Bind(QStringLiteral("id"), idConcepto);
        return q.Escalar().isValid();
    };
    for (int id : m_eliminados)
        if (aplicadoMientras(id)) throw EZupel(NoEliminarAplicado);
    // A concept changed and then deleted is in both lists. It is skipped here because the loop
    // above has already checked it as a deletion.
    for (int id : m_modificados)
        if (!m_eliminados.contains(id) && aplicadoMientras(id)) throw EZupel(NoModificarAplicado);
    // Cash rows come last, so a refused concept stops the save before any movement is inserted.
    for (const TCajaPendiente &c : m_caja) EntradaSalida::Insertar(c.movimiento);
    t.Confirmar();
}

void TConceptosDeAlquiler::Confirmado()
{
    m_filas.Confirmado();
    // Marks left on the rows name cash rows no longer waiting: a mark is
    // never given twice, so they match nothing.
    m_caja.clear();
    // Concepts whose movement has just been written now count as having one, so a later Modificar
    // keeps it instead of asking for a second.
    RecordarMovimientos();
    m_modificados.clear();
    m_eliminados.clear();
}

void TConceptosDeAlquiler::Guardar()
{
    TTransaccion t;
    Aplicar();
    // Confirmado waits for the commit that counts, which may be the caller's and come after this
    // method has returned. The callback uses this object, so m_vida ties it to the list's
    // lifetime.
    t.AlConfirmar(m_vida.Mientras([this] { Confirmado(); }));
    t.Confirmar();
}

// ---------------------------------------------------------------- report

QString SQLInforme(const TFiltroInforme &f)
{
    // The same conditions go into both halves of the union, so each named parameter serves both
    // tables.
    QString condiciones = QStringLiteral("C.idEmpresa = :idEmpresa");
    if (f.aplicableEn) condiciones += QStringLiteral(" AND C.mes = :mes AND C.anio = :anio");
    if (f.soloPendientes) condiciones += QStringLiteral(" AND C.idPagoAplicado IS NULL");
    const auto parte = [&](const char *tabla, const char *etiqueta) {
        return QStringLiteral("SELECT '%1' AS CorrespondeA, C.idConcepto, C.idAlquiler, A.numCarpeta, C.descripcion, C.mes, C.anio, "
                              "C.monto, C.idPagoAplicado FROM %2 C JOIN Alquileres A ON A.idAlquiler = C.idAlquiler WHERE %3")
            .arg(QLatin1String(etiqueta), QLatin1String(tabla), condiciones);
    };
    QStringList partes;
    if (f.correspondeA != TCorrespondeA::Propietarios) partes << parte("ConceptosProgramadosInquilinos", "Inquilino");
    if (f.correspondeA != TCorrespondeA::Inquilinos) partes << parte("ConceptosProgramadosPropietarios", "Propietario");
    // The search placeholder goes in the outer query, where one condition on X filters tenant and
    // owner rows alike.
    return QStringLiteral("SELECT X.CorrespondeA, X.idConcepto, X.idAlquiler, X.numCarpeta, X.descripcion, X.mes, X.anio, X.monto, "
                          "X.idPagoAplicado, CASE WHEN X.idPagoAplicado IS NULL THEN '%1' ELSE '%2' END AS Estado FROM (%3) X "
                          "WHERE %4 ORDER BY X.anio DESC, X.mes DESC, X.CorrespondeA, X.idConcepto DESC")
        .arg(NoAplicado, Aplicado, partes.join(QStringLiteral(" UNION ALL ")), TPlantillaSQL::Marcador);
}

// Month and year are given only when SQLInforme names them, under the same aplicableEn test.
QVariantMap ParametrosInforme(const TFiltroInforme &f)
{
    QVariantMap p{{QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa}};
    if (f.aplicableEn) {
        p.insert(QStringLiteral("mes"), f.mes);
        p.insert(QStringLiteral("anio"), f.anio);
    }
    return p;
}

QStringList CamposBusquedaInforme() { return {QStringLiteral("X.descripcion"), QStringLiteral("X.CorrespondeA")}; }
QStringList DescripcionesBusquedaInforme() { return {QString::fromUtf8("Descripción"), QStringLiteral("Corresponde a")}; }

Currency TotalInforme(const TPlantillaSQL &plantilla, QSqlDatabase db)
{
    QSqlQuery q(Conexion(db));
    q.setForwardOnly(true);
    // Sums the filtered statement as a subquery, so the total follows the search. The amounts are
    // scaled for the SUM and DineroSql::Leer turns the result back into money.
    plantilla.Preparar(q, QStringLiteral("SELECT SUM(%1) FROM (%2) T").arg(DineroSql::EscaladoONulo(QStringLiteral("T.monto")),
                                                                           plantilla.TextoFiltrado()));
    // A SUM gives one row even when nothing matches, so having no row at all is treated as a
    // failure.
    if (!q.exec() || !q.next()) throw EZupel(MensajeErrorBD(q.lastError()));
    return DineroSql::Leer(q.value(0));
}

TInforme Informe(const TFiltroInforme &f, QSqlDatabase db)
{
    TPlantillaSQL p;
    p.SetSQL(SQLInforme(f));
    const QVariantMap parametros = ParametrosInforme(f);
    for (auto it = parametros.begin(); it != parametros.end(); ++it) p.SetParametro(it.key(), it.value());
    QSqlQuery q(Conexion(db));
    q.setForwardOnly(true);
    // No search is set on this template, so the filter alone decides the rows.
    p.Preparar(q, p.TextoFiltrado());
    if (!q.exec()) throw EZupel(MensajeErrorBD(q.lastError()));
    TInforme r;
    while (q.next()) {
        // Each row is made where it stays, each column read once.
        TFilaInforme &fila = r.filas.emplace_back();
        // Columns are read by position, so this order must match the outer SELECT of SQLInforme.
        fila.correspondeA = ComoTexto(q.value(0));
        fila.idConcepto = q.value(1).toInt();
        fila.idAlquiler = q.value(2).toInt();
        fila.numCarpeta = NVL(q.value(3), 0).toInt();
        fila.descripcion = ComoTexto(q.value(4));
        // A NULL month gives 0 and an empty name, so MesEnLetras is not called for it.
        const QVariant mes = q.value(5);
        fila.mes = NVL(mes, 0).toInt();
        fila.nombreMes = mes.isNull() ? QString() : MesEnLetras(fila.mes);
        fila.anio = NVL(q.value(6), 0).toInt();
        fila.monto = Currency::FromVariant(q.value(7));
        fila.aplicado = !q.value(8).isNull();
        // Every row is here: the total is their sum, exact as the money
        // type is, without running the statement a second time.
        r.total += fila.monto;
    }
    // next() returns false both at the end and on a failed read. Without this check, a report cut
    // short would pass as complete, with too low a total.
    if (q.lastError().isValid()) throw EZupel(MensajeErrorBD(q.lastError()));
    return r;
}
}
