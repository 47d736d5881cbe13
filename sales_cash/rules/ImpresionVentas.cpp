#include "sales_cash/rules/ImpresionVentas.h"
#include "base/Currency.h"
#include "base/Funciones.h"
#include "db/ConsultaLista.h"


TImpresionListaVentas::TImpresionListaVentas(const QString &titulo) : TQBaseImp(QPageLayout::Landscape)
{
    SetTitulo(titulo);
}

void TImpresionListaVentas::Armar(TConsultaLista &lista, const QList<TColumna> &columnas)
{
    // The grid holds only the pages it has shown: the listing prints them all.
    while (lista.canFetchMore()) lista.fetchMore();
    QStringList titulos;
    for (const TColumna &c : columnas) titulos << c.titulo;
    m_modelo.setHorizontalHeaderLabels(titulos);
    for (int f = 0; f < lista.FilasLeidas(); ++f) {
        QList<QStandardItem *> items;
        for (const TColumna &c : columnas) {
            const QVariant v = lista.Valor(f, c.campo);
            auto *item = new QStandardItem(c.formato == TColumna::Fecha     ? FechaCortaImp(ComoFecha(v))
                                           : c.formato == TColumna::Importe ? FormatearImporte(Currency::FromVariant(v), 2)
                                                                            : ComoTexto(v));
            item->setTextAlignment((c.formato == TColumna::Importe ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            items << item;
        }
        m_modelo.appendRow(items);
    }
    QList<TColumnaImp> imp;
    for (int n = 0; n < columnas.size(); ++n) {
        TColumnaImp c;
        c.columna = n;
        c.ancho = columnas[n].ancho;
        c.alineacion = columnas[n].formato == TColumna::Importe ? Qt::AlignRight : Qt::AlignLeft;
        c.total = columnas[n].total;
        imp << c;
    }
    TBanda &encabezado = AgregarBanda(TTipoBanda::EncabezadoColumnas, 6, QStringLiteral("BandaEncabezadoColumnas"));
    encabezado.bordes = BordeArriba | BordeAbajo;
    TBanda &detalle = AgregarBanda(TTipoBanda::Detalle, 5, QStringLiteral("BandaDetalle"));
    TBanda &resumen = AgregarBanda(TTipoBanda::Resumen, 7, QStringLiteral("BandaResumen"));
    ArmarListado(&m_modelo, imp, encabezado, detalle, resumen);
    AgregarNumeroDePagina();
}

TFImpresionReservasDeVenta::TFImpresionReservasDeVenta(TConsultaLista &lista) : TImpresionListaVentas(QStringLiteral("Reservas de Venta"))
{
    Armar(lista, {{QStringLiteral("Fecha"), QStringLiteral("fecha"), 10, TColumna::Fecha},
                  {QStringLiteral("Desc. Inmueble"), QStringLiteral("descripcionInternaInmueble"), 30},
                  {QStringLiteral("Propietario"), QStringLiteral("Propietario"), 20},
                  {QStringLiteral("Comprador"), QStringLiteral("Comprador"), 20},
                  {QStringLiteral("Tel. Prop."), QStringLiteral("TelPropietario"), 13},
                  {QStringLiteral("Tel. Comp."), QStringLiteral("TelComprador"), 13},
                  {QStringLiteral("Monto"), QStringLiteral("MontoTotal"), 13, TColumna::Importe},
                  {QStringLiteral("Estado"), QStringLiteral("estato"), 11}});
}

TFImpresionVentas::TFImpresionVentas(TConsultaLista &lista) : TImpresionListaVentas(QStringLiteral("Ventas"))
{
    Armar(lista, {{QStringLiteral("Fecha"), QStringLiteral("fecha"), 10, TColumna::Fecha},
                  {QStringLiteral("Desc. Inmueble"), QStringLiteral("descripcionInternaInmueble"), 32},
                  {QStringLiteral("Nuevo Propietario"), QStringLiteral("NuevoPropietario"), 22},
                  {QStringLiteral("Teléfono"), QStringLiteral("Telefonos"), 14},
                  {QStringLiteral("Monto"), QStringLiteral("MontoTotal"), 13, TColumna::Importe},
                  {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 10},
                  {QStringLiteral("Estado"), QStringLiteral("Estado"), 20}});
}
