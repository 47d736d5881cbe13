/*
 * Reads an owner's collected rents that are still to be paid out and turns the marked ones into
 * the records a payment is built from. Rows flow from Listar, which has TextosDeRango complete
 * each one, through Validar, which refuses mixed currencies, to Copiar, which adds the two figures
 * the list leaves out: the cap and the lines handed over paid. Marks are positions in the listed
 * vector, so Validar and Copiar must receive that same vector in the same order. SeleccionarPago
 * goes through Copiar for one payment id. The second namespace separately lists the owner's active
 * contracts.
 */
#include "owners/rules/AlquileresNoPagosAprop.h"
#include "contracts/rules/Alquiler.h"
#include "clients/rules/Inmueble.h"
#include "base/Funciones.h"
#include "db/Consulta.h"
#include "db/DM.h"
#include "session/Globales.h"
#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>

namespace {
// The header's default argument is an empty QSqlDatabase, which is not valid, so callers that pass
// none end up on the shared connection.
QSqlDatabase Con(const QSqlDatabase &db) { return db.isValid() ? db : TDM::Conexion(); }
// A null amount counts as zero, so the sums and subtractions built on it need no check of their
// own.
Currency Dinero(const QVariant &v) { return v.isNull() ? Currency() : Currency::FromVariant(v); }

// Carries a listed row over to the selection record. The amount to pay is ApagarAProp, already
// without the late interest, which travels apart in mora. The cap and totalGastosEntregadosPagos
// are not known here; Copiar fills them afterwards.
TSeleccionPagoProp Seleccion(const TPagoNoPagadoAProp &p)
{
    TSeleccionPagoProp s;
    s.idPagoAlquiler = p.idPagoAlquiler;
    s.idAlquiler = p.idAlquiler;
    s.Locatario = p.Inquilino;
    s.Inmueble = p.Inmueble;
    s.monto = p.ApagarAProp;
    s.mora = p.montoMora;
    s.nroPago = p.nroPago;
    s.nroPagoHasta = p.nroPagoHasta;
    s.fecha = p.fecha;
    s.moneda = p.moneda;
    s.montoAlquiler = p.montoAlquiler;
    s.Comision() = p; // the cap follows in Copiar, from the contract
    s.nroMesPagado = p.nroMesPagado;
    s.anioPagado = p.anioPagado;
    s.nroMesPagadoHasta = p.nroMesPagadoHasta;
    s.anioPagadoHasta = p.anioPagadoHasta;
    s.fechaProxVto = p.fechaProxVto;
    s.total = p.total;
    s.obs = p.obs;
    s.numRecibo = p.numRecibo;
    s.idMoneda = p.idMoneda;
    s.montoAlquilerConDesctos = p.montoAlquilerConDesctos;
    s.saldoUsadoCtaCte = p.saldoUsadoCtaCte;
    return s;
}
}

namespace AlquileresNoPagosAprop {
std::vector<TPagoNoPagadoAProp> Listar(int idPropietario, int idMoneda, const QSqlDatabase &db)
{
    // A payment is pending while idPagoApropietario is null. The type, tenant and currency come
    // through left joins, so a payment lacking one of them is still listed. The values are read
    // below by column position: a column added in the middle shifts every index after it.
    TConsulta q(Con(db), QStringLiteral(
        "SELECT P.idPago, P.idAlquiler, P.fecha, P.fechaProxVto, P.NroPago, P.NroPagoHasta, P.NroMesPagado, P.AnioPagado, "
        "P.NroMesPagadoHasta, P.AnioPagadoHasta, P.idMoneda, P.total, P.montoMora, P.saldoUsadoCtaCte, P.montoAlquiler, "
        "P.montoAlquilerConDesctos, P.porcComisionInmo, P.ajusteComision, P.porcComisionFacturable, P.obs, P.numRecibo, "
        "A.AlquilerGarantizado, I.codigo, I.direccion, T.Nombre AS tipo, Q.Nombre AS inquilino, M.Nombre AS moneda, "
        "I.numero, I.piso, I.dpto "
        "FROM PagosAlquilerEnc P JOIN Alquileres A ON A.idAlquiler = P.idAlquiler "
        "JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
        "LEFT JOIN Personas Q ON Q.idPersona = A.idInquilino "
        "LEFT JOIN Monedas M ON M.idMoneda = P.idMoneda "
        "WHERE I.idPropietario = :prop AND P.idPagoApropietario IS NULL AND A.idEmpresa = :idEmpresa "
        "AND (:moneda = -1 OR P.idMoneda = :moneda2) "
        "ORDER BY P.fecha DESC, P.idPago DESC"));
    // The currency is bound under two names because the condition reads it twice: once to see
    // whether it is -1, once to compare it.
    q.Bind(QStringLiteral("prop"), idPropietario).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa)
        .Bind(QStringLiteral("moneda"), idMoneda).Bind(QStringLiteral("moneda2"), idMoneda).Exec();
    std::vector<TPagoNoPagadoAProp> r;
    while (q.Next()) {
        TPagoNoPagadoAProp p;
        p.idPagoAlquiler = q.Valor(0).toInt();
        p.idAlquiler = q.Valor(1).toInt();
        p.fecha = ComoFecha(q.Valor(2));
        p.fechaProxVto = ComoFecha(q.Valor(3));
        p.nroPago = q.Valor(4).toInt();
        p.nroPagoHasta = q.Valor(5).toInt();
        p.nroMesPagado = q.Valor(6).toInt();
        p.anioPagado = q.Valor(7).toInt();
        p.nroMesPagadoHasta = q.Valor(8).toInt();
        p.anioPagadoHasta = q.Valor(9).toInt();
        p.idMoneda = q.Valor(10).toInt();
        p.total = Dinero(q.Valor(11));
        p.montoMora = Dinero(q.Valor(12));
        p.saldoUsadoCtaCte = Dinero(q.Valor(13));
        p.montoAlquiler = Dinero(q.Valor(14));
        p.montoAlquilerConDesctos = Dinero(q.Valor(15));
        p.porcComisionInmo = Dinero(q.Valor(16));
        p.ajusteComision = Dinero(q.Valor(17));
        p.porcComisionFacturable = Dinero(q.Valor(18));
        p.obs = ComoTexto(q.Valor(19));
        p.numRecibo = ComoTexto(q.Valor(20));
        // A null flag converts to 0, so the contract counts as not guaranteed.
        p.alquilerGarantizado = q.Valor(21).toInt() == 1;
        p.Inmueble = QStringLiteral("( %1) %2 En %3")
                         .arg(ComoTexto(q.Valor(22)), ComoTexto(q.Valor(24)),
                              TInmueble::DireccionCompleta(ComoTexto(q.Valor(23)), ComoTexto(q.Valor(27)), ComoTexto(q.Valor(28)),
                                                           ComoTexto(q.Valor(29))));
        p.Inquilino = ComoTexto(q.Valor(25));
        p.moneda = ComoTexto(q.Valor(26));
        // With a total of 1000, late interest of 50 and 200 of credit used, TotalUnificado is 1200
        // and ApagarAProp is 950: the credit does not enter what the owner is paid.
        p.TotalUnificado = p.total + p.saldoUsadoCtaCte;
        p.ApagarAProp = p.total - p.montoMora;
        // Needs the number, month and year fields set above, as the texts are made from them.
        TextosDeRango(p);
        r.push_back(p);
    }
    return r;
}

void TextosDeRango(TPagoNoPagadoAProp &p)
{
    // A positive nroPagoHasta marks a payment of several instalments, and the Hasta end is written
    // first: nroPagoHasta 3 with nroPago 5 gives "3 ... 5". The year is written once when both
    // ends share it, so 2023 and 2024 give "2023 ... 2024" but 2024 twice gives "2024".
    if (p.nroPagoHasta > 0) {
        p.nrosPago = QStringLiteral("%1 ... %2").arg(p.nroPagoHasta).arg(p.nroPago);
        p.mesesPago = MesEnLetras(p.nroMesPagadoHasta) + QStringLiteral(" ... ") + MesEnLetras(p.nroMesPagado);
        p.aniosPago = p.anioPagadoHasta != p.anioPagado ? QStringLiteral("%1 ... %2").arg(p.anioPagadoHasta).arg(p.anioPagado)
                                                        : QString::number(p.anioPagado);
    } else {
        p.nrosPago = QString::number(p.nroPago);
        p.mesesPago = MesEnLetras(p.nroMesPagado);
        p.aniosPago = QString::number(p.anioPagado);
    }
}

QStringList Validar(const std::vector<TPagoNoPagadoAProp> &lista, const QList<int> &marcadas, bool todos, int &moneda)
{
    QStringList r;
    // Set before any return, so the caller finds -1 and not a stale currency when the marks are
    // refused.
    moneda = -1;
    if (!todos && marcadas.isEmpty()) {
        r << QStringLiteral("- No ha seleccionado ningún alquiler.");
        return r;
    }
    // A set keeps each currency once, so its size answers the question: rows in currencies 1, 1
    // and 2 leave two entries and are refused, while 1 and 1 leave one, which becomes `moneda`.
    // Marked positions outside the list add nothing.
    QSet<int> monedas;
    if (todos)
        for (const TPagoNoPagadoAProp &p : lista) monedas.insert(p.idMoneda);
    else
        for (int i : marcadas)
            if (i >= 0 && i < int(lista.size())) monedas.insert(lista[size_t(i)].idMoneda);
    if (monedas.size() > 1) r << QStringLiteral("- No puede seleccionar alquileres con distinta moneda.");
    else if (monedas.size() == 1) moneda = *monedas.begin();
    return r;
}

std::vector<TSeleccionPagoProp> Copiar(const std::vector<TPagoNoPagadoAProp> &lista, QList<int> filas, const QSqlDatabase &db)
{
    // The positions may come in the order the user clicked; sorting them restores the list's
    // order. `filas` is a copy, so the caller's list is not reordered.
    std::sort(filas.begin(), filas.end());
    std::vector<TSeleccionPagoProp> r;
    QStringList marcas;
    QVariantList ids;
    for (int i : filas) {
        // Positions outside the list are skipped, so the result can be shorter than `filas`.
        if (i < 0 || i >= int(lista.size())) continue;
        r.push_back(Seleccion(lista[size_t(i)]));
        ids << lista[size_t(i)].idPagoAlquiler;
    }
    // The lines handed over paid, summed here (exact money), a few hundred ids a query.
    QHash<int, Currency> entregados;
    // 1200 ids go out as queries of 500, 500 and 200. With no ids the loop does not run, which
    // also avoids an empty IN ().
    for (int desde = 0; desde < ids.size(); desde += 500) {
        const QVariantList parte = ids.mid(desde, 500);
        QStringList p;
        // The placeholders restart at p0 for each block and must match the names bound below, one
        // for each id of the block.
        for (int k = 0; k < parte.size(); ++k) p << QStringLiteral(":p%1").arg(k);
        TConsulta q(Con(db), QStringLiteral("SELECT idPagoAlquiler, monto FROM PagosAlquilerDet WHERE entregaPagoAlProp = 1 "
                                            "AND idPagoAlquiler IN (%1)").arg(p.join(u',')));
        for (int k = 0; k < parte.size(); ++k) q.Bind(QStringLiteral("p%1").arg(k), parte[k]);
        q.Exec();
        while (q.Next()) entregados[q.Valor(0).toInt()] += Dinero(q.Valor(1));
    }
    // Keeps each contract once loaded, so several instalments of one contract share a single load.
    std::map<int, TAlquiler> contratos;
    for (TSeleccionPagoProp &s : r) {
        auto it = contratos.find(s.idAlquiler);
        if (it == contratos.end()) {
            it = contratos.emplace(s.idAlquiler, TAlquiler()).first;
            it->second.Cargar(s.idAlquiler);
        }
        // Asked for each row even when the contract was already loaded, because the cap depends on
        // the instalment number.
        s.topeFacturable = it->second.GetTopeFacturableDelMes(s.nroPago);
        // A payment without lines handed over is not in the hash, and value() then gives a default
        // Currency.
        s.totalGastosEntregadosPagos = entregados.value(s.idPagoAlquiler);
    }
    return r;
}

std::vector<TSeleccionPagoProp> SeleccionarPago(const std::vector<TPagoNoPagadoAProp> &lista, int idPagoAlquiler, const QSqlDatabase &db)
{
    for (size_t i = 0; i < lista.size(); ++i)
        if (lista[i].idPagoAlquiler == idPagoAlquiler) {
            // The position is known to be in the list, so Copiar returns exactly one row and
            // front() is valid.
            std::vector<TSeleccionPagoProp> r = Copiar(lista, {int(i)}, db);
            TSeleccionPagoProp &s = r.front();
            // From here the row differs from one made by Copiar: the next due date, total, notes,
            // receipt number and currency id are blanked. A caller that needs them must read them
            // from the listed payment.
            s.fechaProxVto = {};
            s.total = {};
            s.obs.clear();
            s.numRecibo.clear();
            s.idMoneda = 0;
            return r;
        }
    return {};
}

QList<int> Ids(const std::vector<TSeleccionPagoProp> &seleccion)
{
    QList<int> r;
    for (const TSeleccionPagoProp &s : seleccion) r << s.idPagoAlquiler;
    return r;
}
}

namespace AlquileresDePropietario {
std::vector<TAlquilerDePropietario> Listar(int idPropietario, int idMoneda, int garantizado, const QSqlDatabase &db)
{
    // The condition on idOperacion sits in the join and not in the WHERE, so a property without
    // that operation keeps its contract in the list and COALESCE falls back to the contract's
    // currency. The -1 tests switch off the guaranteed and currency filters.
    TConsulta q(Con(db), QStringLiteral(
        "SELECT A.idAlquiler, A.fecha, I.codigo, I.direccion, T.Nombre AS tipo, V.Nombre AS inquilino, I.numero, I.piso, I.dpto "
        "FROM Alquileres A JOIN Inmuebles I ON I.idInmueble = A.idInmueble "
        "LEFT JOIN TiposDeInmuebles T ON T.idTipo = I.idTipoInmueble "
        "LEFT JOIN V_Inquilinos V ON V.idInquilino = A.idInquilino "
        "LEFT JOIN OperacionesDeInmueble O ON O.idInmueble = I.idInmueble AND O.idOperacion = 1 "
        "WHERE I.idPropietario = :prop AND A.idEmpresa = :idEmpresa AND A.activo = 1 "
        "AND (:g = -1 OR COALESCE(A.AlquilerGarantizado, 0) = :g2) "
        "AND (:m = -1 OR COALESCE(O.idMoneda, A.idMoneda) = :m2) "
        "ORDER BY A.fecha, A.idAlquiler"));
    q.Bind(QStringLiteral("prop"), idPropietario).Bind(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa)
        .Bind(QStringLiteral("g"), garantizado).Bind(QStringLiteral("g2"), garantizado)
        .Bind(QStringLiteral("m"), idMoneda).Bind(QStringLiteral("m2"), idMoneda).Exec();
    std::vector<TAlquilerDePropietario> r;
    // The braces fill TAlquilerDePropietario by position, so the values must follow the order of
    // its fields.
    while (q.Next())
        r.push_back({q.Valor(0).toInt(), ComoFecha(q.Valor(1)),
                     QStringLiteral("( %1) %2 En %3")
                         .arg(ComoTexto(q.Valor(2)), ComoTexto(q.Valor(4)),
                              TInmueble::DireccionCompleta(ComoTexto(q.Valor(3)), ComoTexto(q.Valor(6)), ComoTexto(q.Valor(7)),
                                                           ComoTexto(q.Valor(8)))),
                     ComoTexto(q.Valor(5))});
    return r;
}
}
