/*
 * Holds a payment's lines as cached rows and turns them into values, sums and database marks.
 * Lines added here go through AgregarFilaLinea, which rounds the amount to cents; Lineas() then
 * rebuilds typed values from the rows on every call, and the sums and marks walk that copy. The
 * sums are weighed against the header's aCuenta and montoMora. The marks write the payment's id on
 * expenses, concepts and advances, so that id must be known before they run.
 */
#include "collections/rules/LineasDelPago.h"
#include "collections/rules/ComunPagoAlquiler.h"
#include "collections/rules/DMPagoAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Redondeo.h"
#include "db/Consulta.h"
#include "db/FuncionesBD.h"
#include "ledger/rules/GuardarFila.h"

using namespace FuncionesCobranzas;
using namespace ComunPagoAlquiler;

namespace {
// The update leaves out idPagoAlquiler and the three links (contract expense, scheduled concept,
// advance): editing a stored line can neither move it to another payment nor untie it from what it
// applied. The code and trasladableALiquidacion appear in none of the statements and live only in
// the cached rows.
const TFilasEnCache::TSentencias SentenciasDetalle = {
    QStringLiteral("INSERT INTO PagosAlquilerDet (idPagoAlquiler, descripcion, monto, idGastoFijoGenerico, entregaPagoAlProp, "
                   "trasladaMontoAFactura, incluirEnComision, imprimible, idGastoContrato, idConceptoProgramado, idAdelanto) "
                   "VALUES (:idPagoAlquiler, :descripcion, :monto, :idGastoFijoGenerico, :entregaPagoAlProp, "
                   ":trasladaMontoAFactura, :incluirEnComision, :imprimible, :idGastoContrato, :idConceptoProgramado, "
                   ":idAdelanto) RETURNING idDetalle"),
    QStringLiteral("UPDATE PagosAlquilerDet SET descripcion = :descripcion, monto = :monto, "
                   "idGastoFijoGenerico = :idGastoFijoGenerico, entregaPagoAlProp = :entregaPagoAlProp, "
                   "trasladaMontoAFactura = :trasladaMontoAFactura, incluirEnComision = :incluirEnComision, "
                   "imprimible = :imprimible WHERE idDetalle = :OLD_idDetalle"),
    QStringLiteral("DELETE FROM PagosAlquilerDet WHERE idDetalle = :OLD_idDetalle")};

QString Trasladable(const QVariantMap &f, const QString &si, const QString &no)
{
    for (const char *c : {"entregaPagoAlProp", "trasladaMontoAFactura", "incluirEnComision"})
        if (f.value(QLatin1String(c)).toInt() == 1) return si;
    return no;
}

// Rows keep their keys lower-cased.
QVariant V(const QVariantMap &f, const char *campo) { return f.value(QString::fromLatin1(campo).toLower()); }

// F lines are the proportional discounts on the rent. The sums test for them because those
// discounts lower the rent itself and must not count again as rebates.
bool EsF(const TLineaPago &l) { return EsCodigoGenerico(l.codigo, TCodigoGastoGenerico::F); }

// Sets one mark (the statement names :p, :p2 and :id) only on a row no
// other payment holds: a row another user's payment marked meanwhile fails
// the save instead of being taken over.
void MarcarUnaVez(TConsulta &q, int idPago, int id, const QString &yaMarcado)
{
    // The same id is bound twice, once as the value to set and once as the value to compare, so a
    // payment saved again still matches the rows it marked before.
    q.Bind(QStringLiteral("p"), idPago).Bind(QStringLiteral("p2"), idPago).Bind(QStringLiteral("id"), id).Exec();
    // No row changed means another payment holds it or the row no longer exists; both end in the
    // same message.
    if (q.FilasAfectadas() == 0) throw EZupel(yaMarcado + VuelvaAAbrir);
}

void MarcarGasto(const TLineaPago &l, int idPago, const QDate &fecha, const QSqlDatabase &db)
{
    // A line with no contract expense has 0 here, since a null column reads as 0, and there is
    // nothing to mark.
    if (l.idGastoContrato <= 0) return;
    // montoPagado is copied from the expense's own monto, not from the line, whose amount may have
    // been edited.
    TConsulta q(db, QStringLiteral("UPDATE GastosNuevoAlquiler SET fechaPago = :f, montoPagado = monto, idPagoCobrado = :p "
                                   "WHERE idGasto = :id AND (idPagoCobrado IS NULL OR idPagoCobrado = :p2)"));
    // Only the date is bound here; MarcarUnaVez binds the rest and executes.
    q.Bind(QStringLiteral("f"), FechaParaBD(fecha));
    MarcarUnaVez(q, idPago, l.idGastoContrato,
                 QStringLiteral("Otro usuario ya cobró el gasto del contrato \"%1\" en otro pago.").arg(l.descripcion));
}

// Advances and scheduled concepts carry the same mark: the payment that
// applied them, set once.
void MarcarAplicado(const QString &tabla, const QString &clave, int id, const QString &yaAplicado, int idPago,
                    const QSqlDatabase &db)
{
    if (id <= 0) return;
    // Table and column names cannot be bound as values, so they go into the text; both callers
    // pass fixed names.
    TConsulta q(db, QStringLiteral("UPDATE %1 SET idPagoAplicado = :p WHERE %2 = :id "
                                   "AND (idPagoAplicado IS NULL OR idPagoAplicado = :p2)").arg(tabla, clave));
    MarcarUnaVez(q, idPago, id, yaAplicado);
}

void MarcarConcepto(const TLineaPago &l, int idPago, const QSqlDatabase &db)
{
    MarcarAplicado(QStringLiteral("ConceptosProgramadosInquilinos"), QStringLiteral("idConcepto"), l.idConceptoProgramado,
                   QStringLiteral("Otro usuario ya aplicó el concepto programado \"%1\" en otro pago.").arg(l.descripcion), idPago, db);
}

void MarcarAdelanto(const TLineaPago &l, int idPago, const QSqlDatabase &db)
{
    MarcarAplicado(QStringLiteral("AdelantosAlquiler"), QStringLiteral("idAdelanto"), l.idAdelanto,
                   QStringLiteral("Otro usuario ya aplicó el adelanto \"%1\" en otro pago.").arg(l.descripcion), idPago, db);
}
}

TLineasDelPago::TLineasDelPago() : m_det(std::make_unique<TFilasEnCache>())
{
    m_det->SetSentencias(SentenciasDetalle);
    m_det->SetCampoClave(QStringLiteral("idDetalle"));
    m_det->SetCalculoAlCargar([](QVariantMap &f) {
        f.insert(QStringLiteral("trasladableALiquidacion"), Trasladable(f, QStringLiteral(" Si "), QStringLiteral(" No ")));
    });
}

TLineasDelPago::~TLineasDelPago() = default;

// The result keeps the cache's order, so a position in it is also the row number that
// ModificarLinea and EliminarLinea take.
TLineasPago TLineasDelPago::Lineas() const
{
    TLineasPago r;
    for (int i = 0; i < m_det->Filas(); ++i) {
        const QVariantMap f = m_det->Fila(i);
        TLineaPago l;
        // A line not yet stored has a null key, which reads as 0.
        l.idDetalle = V(f, "idDetalle").toInt();
        // Taken from the header and not from the row, so that lines added before the payment had
        // its id show the current one.
        l.idPagoAlquiler = Encabezado().idPago;
        l.descripcion = ComoTexto(V(f, "descripcion"));
        l.monto = Currency::FromVariant(V(f, "monto"));
        l.idGastoFijoGenerico = V(f, "idGastoFijoGenerico").toInt();
        l.codigo = ComoTexto(V(f, "codigo")).trimmed();
        l.entregaPagoAlProp = Bandera(V(f, "entregaPagoAlProp"));
        l.trasladaMontoAFactura = Bandera(V(f, "trasladaMontoAFactura"));
        l.incluirEnComision = Bandera(V(f, "incluirEnComision"));
        l.imprimible = V(f, "imprimible").toInt() == 1;
        l.idGastoContrato = V(f, "idGastoContrato").toInt();
        l.idConceptoProgramado = V(f, "idConceptoProgramado").toInt();
        l.idAdelanto = V(f, "idAdelanto").toInt();
        r.push_back(l);
    }
    return r;
}

// Every new line of a payment passes here: a line is an amount in cents
// (halves away from zero, as shown), so the total, the sum of the lines,
// is what is shown, printed and stored.
int TLineasDelPago::AgregarFilaLinea(const TLineaPago &l, const QString &trasladable)
{
    QVariantMap fila = ColumnasDeLinea(l);
    // The key stays null until the insert returns the one the database gave.
    fila.insert(QStringLiteral("idDetalle"), QVariant());
    fila.insert(QStringLiteral("descripcion"), l.descripcion);
    // For instance 10.005 is kept as 10.01 and -10.005 as -10.01.
    fila.insert(QStringLiteral("monto"), Centavos(l.monto).ToVariant());
    fila.insert(QStringLiteral("codigo"), l.codigo);
    fila.insert(QStringLiteral("trasladableALiquidacion"), trasladable);
    return m_det->Agregar(fila);
}

void TLineasDelPago::AgregarLinea(const QString &descripcion, int idGastoFijoGenerico, bool excluir, bool incluirEnComision,
                                    bool trasladaMontoAFactura, bool entregaPagoAlProp, Currency monto)
{
    TLineaPago l;
    l.descripcion = descripcion;
    l.idGastoFijoGenerico = idGastoFijoGenerico;
    if (idGastoFijoGenerico > 0) l.codigo = GetCodigoGastoGenerico(idGastoFijoGenerico, Db());
    l.imprimible = excluir;
    l.incluirEnComision = incluirEnComision;
    l.trasladaMontoAFactura = trasladaMontoAFactura;
    l.entregaPagoAlProp = entregaPagoAlProp;
    l.monto = monto;
    AgregarFilaLinea(l, Si);
}

void TLineasDelPago::AgregarLineaSimple(const QString &descripcion, bool excluir, Currency monto)
{
    TLineaPago l;
    l.descripcion = descripcion;
    l.imprimible = excluir;
    l.monto = monto;
    AgregarFilaLinea(l, No);
}

void TLineasDelPago::ModificarLinea(int fila, const QString &descripcion, bool entregaPagoAlProp, bool excluir,
                                      bool incluirEnComision, bool trasladaMontoAFactura, Currency monto)
{
    QVariantMap c{{QStringLiteral("descripcion"), descripcion},
                  {QStringLiteral("monto"), Centavos(monto).ToVariant()},
                  {QStringLiteral("entregaPagoAlProp"), entregaPagoAlProp ? 1 : 0},
                  {QStringLiteral("trasladaMontoAFactura"), trasladaMontoAFactura ? 1 : 0},
                  {QStringLiteral("incluirEnComision"), incluirEnComision ? 1 : 0},
                  {QStringLiteral("imprimible"), excluir ? 1 : 0},
                  {QStringLiteral("trasladableALiquidacion"),
                   (entregaPagoAlProp || trasladaMontoAFactura || incluirEnComision) ? Si : No}};
    // Only a line carried to the invoice changes its generic expense, to H. The id and the code
    // are set together because the id is what gets stored while the checks in this class go by the
    // code.
    if (trasladaMontoAFactura) {
        c.insert(QStringLiteral("idGastoFijoGenerico"), GetIdGastoGenerico(TCodigoGastoGenerico::H, Db()));
        c.insert(QStringLiteral("codigo"), GastosFijosGenericosABM::Codigo(TCodigoGastoGenerico::H));
    }
    m_det->Modificar(fila, c);
}

void TLineasDelPago::EliminarLinea(int fila, TModoPagoAlquilerABM modo)
{
    // Removing a proportional discount takes the rent after discounts back to the rent for this
    // mode. The code is read before the deletion, since afterwards this index no longer stands for
    // the same row.
    if (EsCodigoGenerico(ComoTexto(m_det->Valor(fila, QStringLiteral("codigo"))), TCodigoGastoGenerico::F))
        Encabezado().montoAlquilerConDesctos = GetMontoAlquiler(modo);
    m_det->Eliminar(fila);
}

// Deletes from the last row so the remaining indexes do not shift. Unlike EliminarLinea it leaves
// montoAlquilerConDesctos alone, so the caller has to set it again.
void TLineasDelPago::EliminarLineas()
{
    while (m_det->Filas() > 0) m_det->Eliminar(m_det->Filas() - 1);
}

// Adds the lines above zero. With lines of 500, -200 (F), -100 and -50 (an advance), this gives
// 500.
Currency TLineasDelPago::GetTotalCargos() const
{
    Currency s;
    for (const TLineaPago &l : Lineas())
        if (l.monto > Currency()) s += l.monto;
    return s;
}

// Discounts are subtracted, so the sum comes out positive. In the same example it gives 150: the F
// line is out, the advance is in.
Currency TLineasDelPago::GetTotalDescuentosNoProporcionales() const
{
    Currency s;
    for (const TLineaPago &l : Lineas())
        if (l.monto < Currency() && !EsF(l)) s -= l.monto;
    return s;
}

// Goes by the link to an advance and not by the sign; the example gives 50.
Currency TLineasDelPago::GetTotalAdelantos() const
{
    Currency s;
    for (const TLineaPago &l : Lineas())
        if (l.idAdelanto > 0) s -= l.monto;
    return s;
}

// What is left of the discounts without F lines and advances: 100 in the example.
Currency TLineasDelPago::GetTotalBonificaciones() const
{
    Currency s;
    for (const TLineaPago &l : Lineas())
        if (l.monto < Currency() && !EsF(l) && l.idAdelanto <= 0) s -= l.monto;
    return s;
}

// With the example's sums and 30 of late interest the threshold is 500 - 100 - 50 + 30 = 380;
// paying exactly 380 is enough.
bool TLineasDelPago::EsPagoCompleto() const
{
    return Encabezado().aCuenta >= GetTotalCargos() - GetTotalBonificaciones() - GetTotalAdelantos() + Encabezado().montoMora;
}

// The part of the amount paid that is left for the rent. Paying 1000 in the same example gives
// 1000 - 500 + 150 - 30 = 620; the result is negative when the payment does not reach the net
// charges and interest.
Currency TLineasDelPago::CalcularMontoAlquilerCobrado() const
{
    return Encabezado().aCuenta - GetTotalCargos() + GetTotalDescuentosNoProporcionales() - Encabezado().montoMora;
}

// A refused mark throws midway, so the marks already set are undone only if the caller rolls back
// the transaction on db.
void TLineasDelPago::MarcarGastosContratoPagados(const QDate &fecha, const QSqlDatabase &db)
{
    for (const TLineaPago &l : Lineas()) MarcarGasto(l, Encabezado().idPago, fecha, db);
}

void TLineasDelPago::MarcarConceptosAplicados(const QSqlDatabase &db)
{
    for (const TLineaPago &l : Lineas()) MarcarConcepto(l, Encabezado().idPago, db);
}

void TLineasDelPago::MarcarAdelantosAplicados(const QSqlDatabase &db)
{
    for (const TLineaPago &l : Lineas()) MarcarAdelanto(l, Encabezado().idPago, db);
}

// Takes the payment's id as an argument instead of reading the header, so it can serve a payment
// other than the one being entered.
void TLineasDelPago::MarcarAplicados(const TLineasPago &lineas, int idPago, const QDate &fecha, const QSqlDatabase &db)
{
    for (const TLineaPago &l : lineas) {
        MarcarGasto(l, idPago, fecha, db);
        MarcarConcepto(l, idPago, db);
        MarcarAdelanto(l, idPago, db);
    }
}
