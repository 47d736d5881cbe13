/*
 * Prints the payments of one contract as a list under a heading with the contract's data. The
 * constructor lays out the heading with empty named texts, which SetEncabezado fills. Abrir runs
 * the query, copies each payment as text into m_modelo, and then adds the column, detail and
 * summary bands and ties them to the model. It works once per object.
 */
#include "collections/rules/ImpresionPagosAlq.h"
#include "base/Currency.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "contracts/rules/Alquileres.h"
#include "db/Consulta.h"

namespace {

// Answers a new item the caller must hand over; here appendRow gives it to the model, which then
// owns and deletes it.
QStandardItem *Item(const QString &texto, bool numero = false)
{
    auto *i = new QStandardItem(texto);
    i->setTextAlignment((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return i;
}
}

TFImpresionPagosAlq::TFImpresionPagosAlq()
{
    SetTitulo(QStringLiteral("Pagos del Alquiler"));
    TBanda &cabecera = AgregarBanda(TTipoBanda::EncabezadoPagina, 24, QStringLiteral("BandaEncabezado"));
    cabecera.enPrimeraPagina = true;
    const QFont negrita = [] {
        QFont f = FuenteReporte(9);
        f.setBold(true);
        return f;
    }();
    // Each caption takes 35 mm and its value starts right after it, so a pair at x 95 prints its
    // value from 130. The last figure is the width of the value alone. The names are the keys used
    // by SetEncabezado.
    const struct {
        const char *etiqueta, *nombre;
        double x, y, ancho;
    } campos[] = {{"Fecha Inicio Contrato:", "qrlFechaInicio", 0, 1, 55}, {"Fecha Fin Contrato:", "qrlFechaFin", 95, 1, 55},
                  {"Inmueble:", "qrlInmueble", 0, 7, 150},                {"Inquilino:", "qrlInquilino", 0, 12, 150},
                  {"Propietario:", "qrlPropietario", 0, 17, 55},          {"Duración Contrato:", "qrlDuracion", 95, 17, 55}};
    for (const auto &c : campos) {
        cabecera.Texto(QString(), QRectF(c.x, c.y, 35, 5), QString::fromUtf8(c.etiqueta), negrita);
        cabecera.Texto(QLatin1String(c.nombre), QRectF(c.x + 35, c.y, c.ancho, 5), QString(), FuenteReporte(9));
    }
}

void TFImpresionPagosAlq::SetEncabezado(const QString &fechaInicio, const QString &fechaFin, const QString &duracion,
                                        const QString &propietario, const QString &inquilino, const QString &inmueble)
{
    SetTexto(QStringLiteral("qrlFechaInicio"), fechaInicio);
    SetTexto(QStringLiteral("qrlFechaFin"), fechaFin);
    // The unit is added here, so the caller passes the bare number: "24" prints as "24 Meses".
    SetTexto(QStringLiteral("qrlDuracion"), duracion + QStringLiteral(" Meses"));
    SetTexto(QStringLiteral("qrlPropietario"), propietario);
    SetTexto(QStringLiteral("qrlInquilino"), inquilino);
    SetTexto(QStringLiteral("qrlInmueble"), inmueble);
}

void TFImpresionPagosAlq::Abrir(int idAlquiler, const QDate &hoy)
{
    // The detail band exists only once Abrir has finished reading, so it serves as the mark of a
    // previous call. A second run would append the rows again and add the bands twice.
    if (Banda(QStringLiteral("BandaDetalle"))) throw EZupel(QStringLiteral("Los pagos del alquiler ya se leyeron."));
    const QStringList titulos{QStringLiteral("Fecha"), QStringLiteral("Nro Pago"), QStringLiteral("de"), QStringLiteral("Mes del Pago"), QStringLiteral("Año"), QStringLiteral("Total a Cobrar"), QStringLiteral("Moneda"),
                              QStringLiteral("Fec. Pago al Propietario"), QStringLiteral("Saldo")};
    m_modelo.setHorizontalHeaderLabels(titulos);
    // The contract list's query of a contract's payments, every one of them.
    TConsulta q(Alquileres::SQLPagos());
    q.Bind(QStringLiteral("idAlquiler"), idAlquiler)
        .Bind(QStringLiteral("facturacionesPendiente"), 0)
        .Bind(QStringLiteral("garantizadosPendiente"), 0)
        .Exec();
    const QSqlRecord r = q.Registro();
    // Column positions are looked up by name once, before the loop, so the rows are read by index
    // whatever order the query returns its columns in.
    const auto c = [&r](const char *nombre) { return r.indexOf(QLatin1String(nombre)); };
    const int fecha = c("fecha"), nro = c("NroPago"), de = c("De"), mes = c("NroMesPagado"), anio = c("AnioPagado"),
              total = c("TotalACobrar"), moneda = c("Moneda"), fechaProp = c("fechaPagoPropietario");
    while (q.Next()) {
        // The balance is worked out from the row the query stands on, through a callback that
        // fetches fields by name; it has to be called before the next q.Next(). The interest it
        // includes depends on the date received as hoy.
        const Currency conMora = Alquileres::SaldoConMora([&q](const QString &campo) { return q.Valor(campo); }, hoy);
        // The items follow the order of the headings, which is the only link between them. A
        // payment with no month stored prints an empty cell instead of being turned into month 0.
        m_modelo.appendRow({Item(FechaCortaImp(ComoFecha(q.Valor(fecha)))), Item(ComoTexto(q.Valor(nro)), true),
                            Item(ComoTexto(q.Valor(de)), true),
                            Item(q.Valor(mes).isNull() ? QString() : MesEnLetras(q.Valor(mes).toInt())),
                            Item(ComoTexto(q.Valor(anio)), true), Item(FormatearImporte(Currency::FromVariant(q.Valor(total)), 2), true),
                            Item(ComoTexto(q.Valor(moneda))), Item(FechaCortaImp(ComoFecha(q.Valor(fechaProp)))),
                            Item(FormatearImporte(conMora, 2), true)});
    }
    QList<TColumnaImp> columnas;
    // One width per heading, in the same order; the nine add up to 100, so widening one column
    // means taking the same from another. A new heading needs its width here, as the loop runs
    // over the headings.
    const double anchos[] = {11, 11, 4, 11, 6, 13, 8, 24, 12};
    for (int n = 0; n < titulos.size(); ++n) {
        TColumnaImp col;
        col.columna = n;
        col.ancho = anchos[n];
        columnas << col;
    }
    TBanda &encabezado = AgregarBanda(TTipoBanda::EncabezadoColumnas, 6, QStringLiteral("BandaEncabezadoColumnas"));
    encabezado.bordes = BordeArriba | BordeAbajo;
    TBanda &detalle = AgregarBanda(TTipoBanda::Detalle, 5, QStringLiteral("BandaDetalle"));
    TBanda &resumen = AgregarBanda(TTipoBanda::Resumen, 4, QStringLiteral("BandaResumen"));
    // Called once the model holds its rows and the three bands exist, since it receives them all.
    ArmarListado(&m_modelo, columnas, encabezado, detalle, resumen);
    AgregarNumeroDePagina();
}
