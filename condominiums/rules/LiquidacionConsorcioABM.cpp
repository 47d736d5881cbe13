/*
 * Prepares a condominium's monthly settlement, posts it, reads it back and deletes it. Generating
 * only reads: it gathers the unsettled expenses of the period, splits each class over the units by
 * coefficient, adds earlier debts and uses up owners' credits, all in a settlement object the
 * caller can still adjust. Posting writes that object in one transaction as header, unit lines,
 * charges, expense links and credit debits. The object remembers which settlement was the latest
 * when it was built, and posting refuses if that has changed. Posting and deleting both lock the
 * condominium's row first, and only the latest settlement can be deleted.
 */
#include "condominiums/rules/LiquidacionConsorcioABM.h"
#include "condominiums/rules/ConsorcioABM.h"
#include "condominiums/rules/SaldoAnteriorLiqConsorcio.h"
#include "condominiums/rules/SaldoCargoUF.h"
#include "ledger/rules/MovimientoABM.h"
#include "contracts/rules/FuncionesAlquiler.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "base/Reparto.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "db/DineroSql.h"
#include "db/Transaccion.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include <QHash>
#include <algorithm>
#include <cstdlib>

using namespace LiquidacionConsorcioABM;

namespace {
// Lets the functions with an optional connection fall back to the application's own when none is
// given.
QSqlDatabase Db(QSqlDatabase db) { return db.isValid() ? db : TDM::Conexion(); }
int Empresa() { return Sesion::UsuarioActual.idEmpresa; }

// Coefficients are kept in percent with four decimals: 100 % is 1 000 000.
constexpr qint64 CienPorCiento = 100 * Currency::Escala;

// An invalid date is bound as a null that still has the date type, so the column receives NULL.
QVariant Fecha(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }

// The owners' current-account balances for the condominium, by person.
QHash<int, Currency> CreditosPropietarios(QSqlDatabase db, int idConsorcio)
{
    using namespace DineroSql;
    // Entries of type 'E' add and the rest subtract: one of 500 and another type of 200 leave a
    // credit of 300. A negative sum stays in the map, and the caller uses only balances above
    // zero.
    TConsulta q(db, QStringLiteral("SELECT idPersona, SUM(CASE WHEN tipo = 'E' THEN %1 ELSE -%1 END) FROM MovimientosCtaCte "
                                   "WHERE idConsorcio = :c AND idEmpresa = :e GROUP BY idPersona")
                        .arg(EscaladoONulo(QStringLiteral("monto"))));
    q.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("e"), Empresa()).Exec();
    QHash<int, Currency> r;
    while (q.Next()) r.insert(q.Valor(0).toInt(), Leer(q.Valor(1)));
    return r;
}

// Overwrites the rates, the second due-date flag and the coefficient decimals in `l`, so Cargar
// must apply the settlement's own stored values after calling it. The company filter makes another
// company's condominium count as not found.
void LeerConsorcio(QSqlDatabase db, TLiquidacion &l)
{
    TConsulta q(db, QStringLiteral("SELECT nombre, direccion, interesVto, interesVto2, aplicaVto2, decimalesCoef FROM CO_Consorcios "
                                   "WHERE idConsorcio = :c AND idEmpresa = :e"));
    q.Bind(QStringLiteral("c"), l.p.idConsorcio).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró el consorcio %1.").arg(l.p.idConsorcio));
    l.nombreConsorcio = ComoTexto(q.Valor(0));
    l.direccion = ComoTexto(q.Valor(1));
    l.interesVto = Currency::FromVariant(q.Valor(2));
    l.interesVto2 = Currency::FromVariant(q.Valor(3));
    l.aplicaVto2 = ComoBool(NVL(q.Valor(4), false));
    l.decimalesCoef = ConsorcioABM::DecimalesValidos(q.Valor(5));
}

// An expense row selected as idEgreso, fecha, concepto, the four amounts and
// excluido.
TEgresoLiquidado EgresoDeConsulta(const TConsulta &g)
{
    // Columns are read by position, so the selects in Generar and Cargar must keep the same order.
    TEgresoLiquidado e;
    e.idEgreso = g.Valor(0).toInt();
    e.fecha = ComoFecha(g.Valor(1));
    e.concepto = ComoTexto(g.Valor(2));
    e.comunes = Currency::FromVariant(g.Valor(3));
    e.extra = Currency::FromVariant(g.Valor(4));
    e.fondo = Currency::FromVariant(g.Valor(5));
    e.otros = Currency::FromVariant(g.Valor(6));
    e.excluido = ComoBool(NVL(g.Valor(7), false));
    return e;
}

// The condominium's latest settlement other than `excepto` (0: none).
int UltimaLiquidacion(QSqlDatabase db, int idConsorcio, int excepto = 0)
{
    // MAX over no rows still returns one row holding NULL, which becomes 0 below.
    TConsulta q(db, QStringLiteral("SELECT MAX(idLiquidacion) FROM CO_Liquidaciones WHERE idConsorcio = :c AND idLiquidacion <> :x"));
    q.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("x"), excepto).Exec();
    return q.Next() ? NVL(q.Valor(0), 0).toInt() : 0;
}

// The map may hold more names than the statement uses: InsertarLineas passes one map to two
// different inserts.
void Ejecutar(QSqlDatabase db, const QString &sql, const QVariantMap &v)
{
    TConsulta q(db, sql);
    Enlazar(q, sql, v);
    q.Exec();
}

// Holds the condominium's row until the commit, so postings and deletes of
// the same condominium run one after the other.
void BloquearConsorcio(QSqlDatabase db, int idConsorcio)
{
    // Setting the name to itself changes no data; the update is there for the row lock, which the
    // database holds until the transaction ends. It therefore has to run inside an open
    // transaction, before the reads that depend on it.
    TConsulta q(db, QStringLiteral("UPDATE CO_Consorcios SET nombre = nombre WHERE idConsorcio = :c AND idEmpresa = :e"));
    q.Bind(QStringLiteral("c"), idConsorcio).Bind(QStringLiteral("e"), Empresa()).Exec();
    // No row touched means the condominium is not one of the company's, and then there is no lock
    // either.
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró el consorcio %1.").arg(idConsorcio));
}
}

// Splits an amount over the units and returns the shares in the order of the coefficients. Three
// units at 33.3333 weigh 333333 each, 999999 in all; twice the gap of 1 is within the 3 units
// allowed, so the divisor is 999999 and the whole amount is shared. Units at 50 and 30 add up to
// 800000, far outside that margin, so the divisor stays 1000000 and the missing 20 % is not spread
// over them.
QList<Currency> LiquidacionConsorcioABM::Prorratear(Currency total, const QList<Currency> &coeficientes)
{
    QList<qint64> pesos;
    pesos.reserve(coeficientes.size());
    qint64 suma = 0;
    for (const Currency &c : coeficientes) {
        // A negative coefficient counts as zero, so it can neither earn a unit a negative charge
        // nor lower the sum.
        pesos << std::max<qint64>(c.Raw(), 0);
        suma += pesos.last();
    }
    // Rounding moves each coefficient by at most half of the last decimal, so n units may be off
    // by n/2 in all; the test below doubles the gap to stay in whole numbers.
    const qint64 n = pesos.size();
    // A register adding up to 100 % but for the rounding of each coefficient
    // to four decimals (3 x 33.3333) splits the whole total.
    const bool completo = suma > 0 && 2 * std::abs(suma - CienPorCiento) <= n;
    // Each unit is charged in cents; the cents the split leaves go to the
    // units whose share lost the most, so the charges add up to the total.
    return RepartirExacto(total, pesos, completo ? suma : CienPorCiento, 2);
}

int LiquidacionConsorcioABM::DecimalesCoeficientes(const TLiquidacion &l, int decimales)
{
    QList<Currency> coeficientes;
    // Uses the coefficients on the lines, so a settlement read back is judged by the values stored
    // with it and not by the units' present ones.
    for (const TLinea &x : l.lineas) coeficientes << x.coeficiente;
    return ConsorcioABM::DecimalesColumna(coeficientes, decimales);
}

QString LiquidacionConsorcioABM::TextoPeriodo(int mes, int anio)
{
    return QStringLiteral("Correspondiente al mes de ") + MesEnLetras(mes) + QStringLiteral(" de ") + QString::number(anio);
}

QString LiquidacionConsorcioABM::ConceptoCargo(int mes, int anio)
{
    // This text is stored as the concept of every charge posted for the period.
    return QStringLiteral("Liquidación ") + MesEnLetras(mes) + QStringLiteral(" de ") + QString::number(anio);
}

// Builds the settlement in memory and writes nothing, so it can be run again freely. Expenses come
// first because their class totals are what gets split; units come next because their order ties
// each share to its line; debts and then credits are applied last, as a credit can only cover a
// total already known.
TLiquidacion LiquidacionConsorcioABM::Generar(const TParametros &p, QSqlDatabase db)
{
    db = Db(db);
    TLiquidacion l;
    l.p = p;
    LeerConsorcio(db, l);
    if (!p.fecha.isValid() || !p.desde.isValid() || !p.hasta.isValid())
        throw EZupel(QStringLiteral("Las fechas de la liquidación no son válidas."));

    // Only expenses without a settlement are taken, both dates included. Excluded ones are
    // selected too and sorted out in the loop.
    TConsulta g(db, QStringLiteral("SELECT idEgreso, fecha, concepto, montoComunes, montoExtra, montoFondo, montoOtros, excluido "
                                   "FROM CO_Egresos WHERE idConsorcio = :c AND idEmpresa = :e AND idLiquidacion IS NULL "
                                   "AND fecha >= :d AND fecha <= :h ORDER BY fecha DESC, idEgreso DESC"));
    g.Bind(QStringLiteral("c"), p.idConsorcio).Bind(QStringLiteral("e"), Empresa()).Bind(QStringLiteral("d"), p.desde)
        .Bind(QStringLiteral("h"), p.hasta).Exec();
    std::array<Currency, 4> clases{};
    while (g.Next()) {
        const TEgresoLiquidado e = EgresoDeConsulta(g);
        // An excluded expense adds nothing to what the units pay, but it stays in the list, so
        // posting links it and marks it as settled with the others.
        if (!e.excluido) {
            clases[0] += e.comunes;
            clases[1] += e.extra;
            clases[2] += e.fondo;
            clases[3] += e.otros;
        }
        l.egresos << e;
    }

    // The left join keeps units whose owner is missing, so every unit takes part in the split.
    TConsulta u(db, QStringLiteral("SELECT U.idUnidadFuncional, U.numero, U.ubicacion, U.idPropietario, P.Nombre, U.coeficiente "
                                   "FROM CO_UnidadFuncional U LEFT JOIN Personas P ON P.idPersona = U.idPropietario "
                                   "WHERE U.idConsorcio = :c ORDER BY U.numero, U.idUnidadFuncional"));
    u.Bind(QStringLiteral("c"), p.idConsorcio).Exec();
    while (u.Next()) {
        TLinea x;
        x.idUnidadFuncional = u.Valor(0).toInt();
        x.numero = u.Valor(1).toInt();
        x.ubicacion = ComoTexto(u.Valor(2));
        // A unit without an owner gets -1, which lets it be shown here but makes Asentar refuse
        // it.
        x.idPropietario = NVL(u.Valor(3), -1).toInt();
        x.propietario = ComoTexto(u.Valor(4));
        x.coeficiente = Currency::FromVariant(u.Valor(5));
        l.lineas << x;
    }
    QList<Currency> coeficientes;
    for (const TLinea &x : std::as_const(l.lineas)) coeficientes << x.coeficiente;
    std::array<QList<Currency>, 4> partes;
    // Each class is split by itself, so its cents are rounded within its own column. The shares
    // follow the order of the lines: partes[c][i] belongs to l.lineas[i].
    for (int c = 0; c < 4; ++c) partes[c] = Prorratear(clases[c], coeficientes);

    // Balances are taken at the settlement's date in one call, keyed by unit, instead of one query
    // for each line.
    const QHash<int, SaldoCargoUF::TSaldoUnidad> saldos = SaldoCargoUF::SaldosUnidades(p.idConsorcio, p.fecha, db);
    const bool sinCapitalizar = Sesion::ParametrosEmpresa.NoCapitalizarInteresesCO;
    const bool usarCredito = Sesion::ParametrosEmpresa.verSaldoCtaCteConsorcios;
    QHash<int, Currency> creditos;
    if (usarCredito) creditos = CreditosPropietarios(db, p.idConsorcio);
    for (int i = 0; i < l.lineas.size(); ++i) {
        TLinea &x = l.lineas[i];
        x.comunes = partes[0][i];
        x.extra = partes[1][i];
        x.fondo = partes[2][i];
        x.otros = partes[3][i];
        // A unit with no entry in the map gets a default-constructed balance.
        const SaldoCargoUF::TSaldoUnidad s = saldos.value(x.idUnidadFuncional);
        // Balances are negative when the unit owes, so the signs are turned to give amounts to
        // charge. Without capitalizing, a balance of -1200 of which -1000 is free of interest
        // gives deuda 1000 and mora 200. Otherwise, a balance of -1200 with interest of -150 gives
        // deuda 1050 and mora 150. In both cases the two add up to the whole balance.
        if (sinCapitalizar) {
            x.deuda = -s.sinIntereses;
            x.mora = -(s.saldo - s.sinIntereses);
        } else {
            x.deuda = -(s.saldo - s.intereses);
            x.mora = -s.intereses;
        }
        // The total has to be current before the credit is applied, because the credit is limited
        // by it.
        x.Recalcular();
        if (!usarCredito || x.idPropietario <= 0) continue;
        const Currency disponible = creditos.value(x.idPropietario);
        // A credit covers at most the line's total, so it never turns a line negative. An owner
        // with a credit of 300 and units totalling 200 and 250 pays 0 for the first and 150 for
        // the second.
        if (disponible > Currency() && x.total > Currency()) {
            const Currency usado = std::min(disponible, x.total);
            // The credit is taken off otros and total alike, so the total still matches the sum of
            // its parts.
            x.otros -= usado;
            x.total -= usado;
            // The remainder goes back to the map so that an owner of several units does not spend
            // the same credit twice; units are served in line order.
            creditos[x.idPropietario] = disponible - usado;
            // Only noted here; the debit in the owner's account is written when the settlement is
            // posted.
            l.retiros << TRetiro{x.ubicacion, x.idPropietario, usado};
        }
    }
    l.saldoAnterior = SaldoAnteriorLiqConsorcio::Calcular(p.idConsorcio, p.mes, p.anio, db).saldo;
    // Asentar compares this with the latest settlement it finds under the lock, leaving out the
    // header it has just inserted.
    l.ultimaAlGenerar = UltimaLiquidacion(db, p.idConsorcio);
    return l;
}

// Sets the chosen classes to the same amount on every line, replacing what was there rather than
// adding to it. Both arrays are indexed in the order of `campos`, from comunes at 0 to mora at 5;
// classes not chosen keep each line's own value.
void LiquidacionConsorcioABM::AjusteMasivo(TLiquidacion &l, const std::array<bool, 6> &clases, const std::array<Currency, 6> &importes)
{
    for (TLinea &x : l.lineas) {
        Currency *campos[6] = {&x.comunes, &x.extra, &x.fondo, &x.otros, &x.deuda, &x.mora};
        for (int c = 0; c < 6; ++c)
            if (clases[c]) *campos[c] = importes[c];
        // Changing a class leaves the old total behind, and that total is what posting turns into
        // the charge.
        x.Recalcular();
    }
}

namespace {
// The settlement's header row.
QVariantMap Cabecera(const TLiquidacion &l)
{
    // Keys are the parameter names of the insert in InsertarCabecera. The second due date is
    // stored as NULL when it does not apply, whatever date was entered.
    QVariantMap h{{QStringLiteral("idConsorcio"), l.p.idConsorcio},
                  {QStringLiteral("mes"), l.p.mes},
                  {QStringLiteral("anio"), l.p.anio},
                  {QStringLiteral("fecha"), FechaParaBD(l.p.fecha)},
                  {QStringLiteral("fecInicioGastos"), Fecha(l.p.desde)},
                  {QStringLiteral("fecFinGastos"), Fecha(l.p.hasta)},
                  {QStringLiteral("primerVto"), FechaParaBD(l.p.primerVto)},
                  {QStringLiteral("segundoVto"), l.aplicaVto2 ? Fecha(l.p.segundoVto) : Fecha(QDate())},
                  {QStringLiteral("interesVto"), l.interesVto.ToVariant()},
                  {QStringLiteral("interesVto2"), l.interesVto2.ToVariant()},
                  {QStringLiteral("aplicaVto2"), l.aplicaVto2 ? 1 : 0},
                  {QStringLiteral("saldoAnterior"), l.saldoAnterior.ToVariant()},
                  {QStringLiteral("notas"), l.notas}};
    // Adds the date of entry, user, company and state that the inserts name but this map does not
    // list.
    SetCamposAuditoria(h, u'A');
    return h;
}

int InsertarCabecera(QSqlDatabase db, const QVariantMap &h)
{
    // Returns the new id at once, since lines, charges, expense links and debits all refer to it.
    static const QString sqlCabecera = QStringLiteral(
        "INSERT INTO CO_Liquidaciones (idConsorcio, mes, anio, fecha, fecInicioGastos, fecFinGastos, primerVto, segundoVto, "
        "interesVto, interesVto2, aplicaVto2, saldoAnterior, notas, fechaAlta, idUsuario, idEmpresa, estado) VALUES (:idConsorcio, "
        ":mes, :anio, :fecha, :fecInicioGastos, :fecFinGastos, :primerVto, :segundoVto, :interesVto, :interesVto2, :aplicaVto2, "
        ":saldoAnterior, :notas, :fechaAlta, :idUsuario, :idEmpresa, :estado) RETURNING idLiquidacion");
    TConsulta cab(db, sqlCabecera);
    Enlazar(cab, sqlCabecera, h);
    return int(cab.InsertarDevolviendo());
}

// Each unit's line and the charge it owes for the period.
void InsertarLineas(QSqlDatabase db, const TLiquidacion &l, int id, const QVariantMap &h)
{
    static const QString sqlLinea = QStringLiteral(
        "INSERT INTO CO_DetalleLiquidacion (idLiquidacion, idUnidadFuncional, numero, ubicacion, idPropietario, coeficiente, "
        "montoComunes, montoExtra, montoFondo, montoOtros, montoDeuda, montoMora, total, fechaAlta, idUsuario, idEmpresa, estado) "
        "VALUES (:idLiquidacion, :idUnidadFuncional, :numero, :ubicacion, :idPropietario, :coeficiente, :montoComunes, :montoExtra, "
        ":montoFondo, :montoOtros, :montoDeuda, :montoMora, :total, :fechaAlta, :idUsuario, :idEmpresa, :estado)");
    static const QString sqlCargo = QStringLiteral(
        "INSERT INTO CO_Movimientos (idUnidadFuncional, idLiquidacion, fecha, concepto, monto, montoSinMora, primerVto, segundoVto, "
        "interes, interesVto2, aplicaVto2, saldado, noCapitalizarInteresesCO, fechaAlta, idUsuario, idEmpresa, estado) VALUES "
        "(:idUnidadFuncional, :idLiquidacion, :fecha, :concepto, :monto, :montoSinMora, :primerVto, :segundoVto, :interes, "
        ":interesVto2, :aplicaVto2, 0, :noCapitalizar, :fechaAlta, :idUsuario, :idEmpresa, :estado)");
    const QString concepto = ConceptoCargo(l.p.mes, l.p.anio);
    // The setting is stored with each charge, so the charge records the interest rule in force
    // when it was posted.
    const int noCapitalizar = Sesion::ParametrosEmpresa.NoCapitalizarInteresesCO ? 1 : 0;
    for (const TLinea &x : std::as_const(l.lineas)) {
        // One map serves both inserts. The line stores amounts to pay as positive, while the
        // charge stores them negated as a debt: a total of 1500 with mora 200 gives monto -1500
        // and montoSinMora -1300. The dates come from the header's map, so header and charge hold
        // the same values.
        QVariantMap v{{QStringLiteral("idLiquidacion"), id},
                      {QStringLiteral("idUnidadFuncional"), x.idUnidadFuncional},
                      {QStringLiteral("numero"), x.numero},
                      {QStringLiteral("ubicacion"), x.ubicacion.left(50)},
                      {QStringLiteral("idPropietario"), x.idPropietario},
                      {QStringLiteral("coeficiente"), x.coeficiente.ToVariant()},
                      {QStringLiteral("montoComunes"), x.comunes.ToVariant()},
                      {QStringLiteral("montoExtra"), x.extra.ToVariant()},
                      {QStringLiteral("montoFondo"), x.fondo.ToVariant()},
                      {QStringLiteral("montoOtros"), x.otros.ToVariant()},
                      {QStringLiteral("montoDeuda"), x.deuda.ToVariant()},
                      {QStringLiteral("montoMora"), x.mora.ToVariant()},
                      {QStringLiteral("total"), x.total.ToVariant()},
                      {QStringLiteral("fecha"), h.value(QStringLiteral("fecha"))},
                      {QStringLiteral("concepto"), concepto},
                      {QStringLiteral("monto"), (-x.total).ToVariant()},
                      {QStringLiteral("montoSinMora"), (-(x.comunes + x.extra + x.fondo + x.otros + x.deuda)).ToVariant()},
                      {QStringLiteral("primerVto"), h.value(QStringLiteral("primerVto"))},
                      {QStringLiteral("segundoVto"), h.value(QStringLiteral("segundoVto"))},
                      {QStringLiteral("interes"), l.interesVto.ToVariant()},
                      {QStringLiteral("interesVto2"), l.interesVto2.ToVariant()},
                      {QStringLiteral("aplicaVto2"), l.aplicaVto2 ? 1 : 0},
                      {QStringLiteral("noCapitalizar"), noCapitalizar}};
        SetCamposAuditoria(v, u'A');
        Ejecutar(db, sqlLinea, v);
        Ejecutar(db, sqlCargo, v);
    }
}

// The expenses settled: linked, and marked only while still unsettled.
void LiquidarEgresos(QSqlDatabase db, const TLiquidacion &l, int id)
{
    static const QString sqlEnlace = QStringLiteral(
        "INSERT INTO CO_EgresosLiquidacion (idLiquidacion, idEgreso, fechaAlta, idUsuario, idEmpresa, estado) "
        "VALUES (:idLiquidacion, :idEgreso, :fechaAlta, :idUsuario, :idEmpresa, :estado)");
    int marcados = 0;
    // Works from the expenses read when the settlement was generated, so one entered later for the
    // same period stays unsettled for the next settlement.
    for (const TEgresoLiquidado &e : std::as_const(l.egresos)) {
        QVariantMap v{{QStringLiteral("idLiquidacion"), id}, {QStringLiteral("idEgreso"), e.idEgreso}};
        SetCamposAuditoria(v, u'A');
        Ejecutar(db, sqlEnlace, v);
        // The mark checks the expense is still unsettled: another user's
        // posting over the same expenses makes this one roll back whole.
        TConsulta m(db, QStringLiteral("UPDATE CO_Egresos SET idLiquidacion = :l WHERE idEgreso = :e AND idConsorcio = :c "
                                       "AND idLiquidacion IS NULL"));
        m.Bind(QStringLiteral("l"), id).Bind(QStringLiteral("e"), e.idEgreso).Bind(QStringLiteral("c"), l.p.idConsorcio).Exec();
        marcados += m.FilasAfectadas();
    }
    // Each expense should mark one row. If five were taken and only four are still unsettled, the
    // exception leaves before the commit and undoes the header, lines and links already written.
    if (marcados < l.egresos.size()) throw EZupel(MensajeGastosYaLiquidados());
}

// What the owners take out of their credit, as debits of their accounts.
void DebitarRetiros(QSqlDatabase db, const TLiquidacion &l, int id)
{
    const QString periodo = TextoPeriodo(l.p.mes, l.p.anio);
    for (const TRetiro &r : std::as_const(l.retiros)) {
        MovimientoABM::TDatosMovimiento m;
        m.tipo = MovimientoABM::Debito;
        m.idPersona = r.idPropietario;
        m.idConsorcio = l.p.idConsorcio;
        // The debit is dated the day of posting, not the settlement's date.
        m.fecha = QDate::currentDate();
        m.concepto = QStringLiteral("Liq. consorcio: ") + r.ubicacion + QStringLiteral(" - ") + periodo;
        m.monto = r.monto;
        // Eliminar finds these debits by this id and removes them, which gives the credit back to
        // the owner.
        m.idLiquidacionCO = id;
        // Given the posting's own connection, so the debits are confirmed or undone together with
        // the settlement.
        MovimientoABM::Guardar(m, db);
    }
}
}

// Posts the settlement and returns its id. Everything from the lock to the commit is one
// transaction, so any exception on the way leaves nothing written.
int LiquidacionConsorcioABM::Asentar(TLiquidacion &l)
{
    // Checked before the transaction opens: a charge needs a unit to belong to, and its line an
    // owner to bill.
    for (const TLinea &x : std::as_const(l.lineas))
        if (x.idUnidadFuncional <= 0 || x.idPropietario <= 0) throw EZupel(MensajeLineasSinUnidad());
    if (!l.p.primerVto.isValid()) throw EZupel(QStringLiteral("- Por favor indique la fecha del primer vencimiento."));
    QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    // Comes before any insert, so a second posting of the same condominium waits here and then
    // sees what the first one committed.
    BloquearConsorcio(db, l.p.idConsorcio);
    const QVariantMap h = Cabecera(l);
    const int id = InsertarCabecera(db, h);
    InsertarLineas(db, l, id, h);
    LiquidarEgresos(db, l, id);
    // Read under the condominium's lock: a settlement posted by another user
    // after this one was built is already in, and this one would carry stale
    // debts and spend the same credits again.
    if (UltimaLiquidacion(db, l.p.idConsorcio, id) != l.ultimaAlGenerar)
        throw EZupel(MensajeOtraLiquidacion());
    // Runs after the check for another settlement, since that one may already have spent the same
    // credits.
    DebitarRetiros(db, l, id);
    t.Confirmar();
    // Set only after the commit, so a failed posting does not leave the object with the id of a
    // row that was undone.
    l.idLiquidacion = id;
    return id;
}

// Rebuilds a posted settlement from its own rows. The credits taken and the latest settlement at
// generation are not filled in, as they matter only between generating and posting.
TLiquidacion LiquidacionConsorcioABM::Cargar(int idLiquidacion, QSqlDatabase db)
{
    db = Db(db);
    TConsulta q(db, QStringLiteral("SELECT idConsorcio, mes, anio, fecha, fecInicioGastos, fecFinGastos, primerVto, segundoVto, "
                                   "interesVto, interesVto2, aplicaVto2, saldoAnterior, notas FROM CO_Liquidaciones "
                                   "WHERE idLiquidacion = :l AND idEmpresa = :e"));
    q.Bind(QStringLiteral("l"), idLiquidacion).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (!q.Next()) throw EZupel(QStringLiteral("No se encontró la liquidación %1.").arg(idLiquidacion));
    TLiquidacion l;
    l.idLiquidacion = idLiquidacion;
    l.p.idConsorcio = q.Valor(0).toInt();
    l.p.mes = q.Valor(1).toInt();
    l.p.anio = q.Valor(2).toInt();
    l.p.fecha = ComoFecha(q.Valor(3));
    l.p.desde = ComoFecha(q.Valor(4));
    l.p.hasta = ComoFecha(q.Valor(5));
    l.p.primerVto = ComoFecha(q.Valor(6));
    l.p.segundoVto = ComoFecha(q.Valor(7));
    // Held aside because LeerConsorcio is about to write the condominium's present values into the
    // same fields.
    const QVariant interes = q.Valor(8), interes2 = q.Valor(9), aplica2 = q.Valor(10);
    l.saldoAnterior = Currency::FromVariant(q.Valor(11));
    l.notas = ComoTexto(q.Valor(12));
    LeerConsorcio(db, l); // each stored rate falls back to the condominium's
    // A stored rate of 0 is not null, so it is kept as 0 and does not fall back to the
    // condominium's.
    if (!interes.isNull()) l.interesVto = Currency::FromVariant(interes);
    if (!interes2.isNull()) l.interesVto2 = Currency::FromVariant(interes2);
    if (!aplica2.isNull()) l.aplicaVto2 = ComoBool(aplica2);

    // Number, location, owner and coefficient come from the line as posted, so later changes to
    // the unit do not alter them; only the owner's name is looked up as it is today.
    TConsulta d(db, QStringLiteral("SELECT D.idUnidadFuncional, D.numero, D.ubicacion, D.idPropietario, P.Nombre, D.coeficiente, "
                                   "D.montoComunes, D.montoExtra, D.montoFondo, D.montoOtros, D.montoDeuda, D.montoMora, D.total "
                                   "FROM CO_DetalleLiquidacion D LEFT JOIN Personas P ON P.idPersona = D.idPropietario "
                                   "WHERE D.idLiquidacion = :l ORDER BY D.numero, D.idDetalleLiquidacion"));
    d.Bind(QStringLiteral("l"), idLiquidacion).Exec();
    while (d.Next()) {
        TLinea x;
        x.idUnidadFuncional = d.Valor(0).toInt();
        x.numero = d.Valor(1).toInt();
        x.ubicacion = ComoTexto(d.Valor(2));
        x.idPropietario = NVL(d.Valor(3), -1).toInt();
        x.propietario = ComoTexto(d.Valor(4));
        x.coeficiente = Currency::FromVariant(d.Valor(5));
        Currency *campos[7] = {&x.comunes, &x.extra, &x.fondo, &x.otros, &x.deuda, &x.mora, &x.total};
        // Columns 6 to 12 follow the order of `campos`. The total is read as stored and not
        // recalculated.
        for (int c = 0; c < 7; ++c) *campos[c] = Currency::FromVariant(d.Valor(6 + c));
        l.lineas << x;
    }
    // Found through the link table, which also holds the excluded expenses; the amounts are those
    // now on the expense rows.
    TConsulta g(db, QStringLiteral("SELECT E.idEgreso, E.fecha, E.concepto, E.montoComunes, E.montoExtra, E.montoFondo, E.montoOtros, "
                                   "E.excluido FROM CO_EgresosLiquidacion EL JOIN CO_Egresos E ON E.idEgreso = EL.idEgreso "
                                   "WHERE EL.idLiquidacion = :l ORDER BY E.fecha DESC, E.idEgreso DESC"));
    g.Bind(QStringLiteral("l"), idLiquidacion).Exec();
    while (g.Next()) {
        const TEgresoLiquidado e = EgresoDeConsulta(g);
        l.egresos << e;
    }
    return l;
}

void LiquidacionConsorcioABM::GuardarNotas(int idLiquidacion, const QString &notas)
{
    // Left without a commit, the change is undone; this happens when the check below throws.
    TTransaccion t;
    TConsulta q(QStringLiteral("UPDATE CO_Liquidaciones SET notas = :n WHERE idLiquidacion = :l AND idEmpresa = :e"));
    q.Bind(QStringLiteral("n"), notas).Bind(QStringLiteral("l"), idLiquidacion).Bind(QStringLiteral("e"), Empresa()).Exec();
    if (q.FilasAfectadas() == 0) throw EZupel(QStringLiteral("No se encontró la liquidación %1.").arg(idLiquidacion));
    t.Confirmar();
}

namespace {
// Also serves as the company check: Eliminar's statements filter by settlement id alone and rely
// on this having thrown for another company's settlement.
int ConsorcioDe(QSqlDatabase db, int idLiquidacion)
{
    TConsulta q(db, QStringLiteral("SELECT idConsorcio FROM CO_Liquidaciones WHERE idLiquidacion = :l AND idEmpresa = :e"));
    q.Bind(QStringLiteral("l"), idLiquidacion).Bind(QStringLiteral("e"), Empresa());
    const QVariant c = q.Escalar();
    if (!c.isValid() || c.isNull()) throw EZupel(QStringLiteral("No se encontró la liquidación %1.").arg(idLiquidacion));
    return c.toInt();
}

bool EsLaUltimaDe(QSqlDatabase db, int idConsorcio, int idLiquidacion)
{
    TConsulta q(db, QStringLiteral("SELECT MAX(idLiquidacion) FROM CO_Liquidaciones WHERE idConsorcio = :c"));
    q.Bind(QStringLiteral("c"), idConsorcio);
    return q.Escalar().toInt() == idLiquidacion;
}
}

// Takes no lock, so the answer holds only for the moment it is read; Eliminar repeats the test
// under the lock.
bool LiquidacionConsorcioABM::EsLaUltima(int idLiquidacion)
{
    const QSqlDatabase db = TDM::Conexion();
    return EsLaUltimaDe(db, ConsorcioDe(db, idLiquidacion), idLiquidacion);
}

// Deletes the settlement with all that hangs from it in one transaction. Later settlements carry
// forward the debts of earlier ones, which is why only the latest may go.
void LiquidacionConsorcioABM::Eliminar(int idLiquidacion)
{
    QSqlDatabase db = TDM::Conexion();
    TTransaccion t(db);
    // Has to come before the lock, which needs to know the condominium.
    const int idConsorcio = ConsorcioDe(db, idLiquidacion);
    BloquearConsorcio(db, idConsorcio);
    // Tested after the lock, so no other posting for the condominium can slip in between this
    // answer and the deletes.
    if (!EsLaUltimaDe(db, idConsorcio, idLiquidacion)) throw EZupel(MensajeSoloLaUltima());
    const QList<QPair<QString, QVariant>> l{{QStringLiteral("l"), idLiquidacion}};
    const auto ejecutar = [&](const char *sql) {
        TConsulta q(db, QString::fromLatin1(sql));
        q.Bind(QStringLiteral("l"), idLiquidacion).Exec();
    };
    // Frees the expenses, excluded ones included, so that Generar can pick them up again.
    ejecutar("UPDATE CO_Egresos SET idLiquidacion = NULL WHERE idLiquidacion = :l");
    // Removes the debits written by DebitarRetiros, so the credit used is available again.
    ejecutar("DELETE FROM MovimientosCtaCte WHERE idLiquidacionCO = :l");
    ejecutar("DELETE FROM CO_DetalleLiquidacion WHERE idLiquidacion = :l");
    ejecutar("DELETE FROM CO_EgresosLiquidacion WHERE idLiquidacion = :l");
    // Must run before the charges are deleted, because the payments are found through them.
    ejecutar("DELETE FROM CO_PagosMovimiento WHERE idMovimiento IN (SELECT idMovimiento FROM CO_Movimientos WHERE idLiquidacion = :l)");
    ejecutar("DELETE FROM CO_Movimientos WHERE idLiquidacion = :l");
    // The header goes last, once the rows that refer to it are gone.
    ejecutar("DELETE FROM CO_Liquidaciones WHERE idLiquidacion = :l");
    t.Confirmar();
}

// Thrown by Asentar when a line has no valid unit or owner.
QString LiquidacionConsorcioABM::MensajeLineasSinUnidad()
{
    return QStringLiteral("Hay líneas importadas sin unidad funcional o sin propietario; corríjalas antes de asentar la liquidación.");
}
// Thrown when LiquidarEgresos marks fewer expenses than the settlement took.
QString LiquidacionConsorcioABM::MensajeGastosYaLiquidados()
{
    return QStringLiteral("Otro usuario liquidó alguno de los gastos del período; genere la liquidación nuevamente.");
}
// Thrown when the condominium's latest settlement is no longer the one noted by Generar.
QString LiquidacionConsorcioABM::MensajeOtraLiquidacion()
{
    return QStringLiteral("Otro usuario asentó una liquidación de este consorcio mientras se preparaba esta. Vuelva a generarla.");
}
QString LiquidacionConsorcioABM::MensajeSoloLaUltima() { return QStringLiteral("Solo se puede eliminar la última liquidación del consorcio."); }
// Names the payments because Eliminar also deletes those made against this settlement's charges.
QString LiquidacionConsorcioABM::ConfirmarEliminar()
{
    return QStringLiteral("¿ Realmente desea ELIMINAR la liquidación y TODOS los pagos asociados a la misma ?");
}
QString LiquidacionConsorcioABM::MensajeGenerada() { return QStringLiteral("Se generó correctamente la liquidación del mes al consorcio."); }
QString LiquidacionConsorcioABM::MensajeEliminada() { return QStringLiteral("Se eliminó correctamente la liquidación."); }
