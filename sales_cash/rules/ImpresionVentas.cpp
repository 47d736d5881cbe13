/*
 * Prints the sales lists as landscape listings that read their rows straight from the list. A
 * listing's constructor passes its title and a table of columns to the shared base, where Armar
 * wraps the list in a table model and hands it to the layout with the bands. The model formats a
 * cell when asked and forwards paging to the list. It holds only a reference, so the list must
 * live until the pages are laid out.
 */
#include "sales_cash/rules/ImpresionVentas.h"
#include "base/Currency.h"
#include "base/Funciones.h"
#include "db/ConsultaLista.h"


// The list's named fields as the listing's columns, each value as printed,
// read from the list's own rows: nothing is copied, and the list's pending
// pages are read when the layout reaches them.
class TImpresionListaVentas::TCampos : public QAbstractTableModel {
public:
    // The list is held by reference but the columns are copied, since the constructors below pass
    // a temporary column table.
    TCampos(TConsultaLista &lista, const QList<TColumna> &columnas) : m_lista(lista), m_columnas(columnas) {}
    // A flat table has no rows under a valid parent. At the top level the count covers only the
    // rows read so far, so it has to be asked again after a fetch.
    int rowCount(const QModelIndex &padre = {}) const override { return padre.isValid() ? 0 : m_lista.FilasLeidas(); }
    int columnCount(const QModelIndex &padre = {}) const override { return padre.isValid() ? 0 : int(m_columnas.size()); }
    bool canFetchMore(const QModelIndex &padre) const override { return m_lista.canFetchMore(padre); }
    void fetchMore(const QModelIndex &padre) override { m_lista.fetchMore(padre); }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid()) return {};
        const TColumna &c = m_columnas.at(i.column());
        if (rol == Qt::TextAlignmentRole) return int((c.formato == TColumna::Importe ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // Roles other than alignment and display get an empty value, which leaves the reader its
        // defaults.
        if (rol != Qt::DisplayRole) return {};
        // Fields are found by name, so the printed order does not depend on the order of the
        // list's query.
        const QVariant v = m_lista.Valor(i.row(), c.campo);
        switch (c.formato) {
        case TColumna::Fecha: return FechaCortaImp(ComoFecha(v));
        case TColumna::Importe: return FormatearImporte(Currency::FromVariant(v), 2);
        case TColumna::Texto: break;
        }
        return ComoTexto(v);
    }

private:
    TConsultaLista &m_lista;
    QList<TColumna> m_columnas;
};

TImpresionListaVentas::TImpresionListaVentas(const QString &titulo) : TQBaseImp(QPageLayout::Landscape)
{
    SetTitulo(titulo);
}

// Defined here because unique_ptr needs the complete TCampos to delete it, and the header only
// declares that class.
TImpresionListaVentas::~TImpresionListaVentas() = default;

// Zero until Armar has created the model.
int TImpresionListaVentas::Filas() const { return m_campos ? m_campos->rowCount() : 0; }

void TImpresionListaVentas::Armar(TConsultaLista &lista, const QList<TColumna> &columnas)
{
    // ArmarListado receives a bare pointer, so the model has to exist first and stays owned by
    // this object.
    m_campos = std::make_unique<TCampos>(lista, columnas);
    QList<TColumnaImp> imp;
    for (int n = 0; n < columnas.size(); ++n) {
        TColumnaImp c;
        // The position in columnas is also the model's column number, which keeps each heading
        // over its own data.
        c.columna = n;
        c.titulo = columnas[n].titulo;
        c.ancho = columnas[n].ancho;
        // Follows the same rule as the model's data(); change the two together.
        c.alineacion = columnas[n].formato == TColumna::Importe ? Qt::AlignRight : Qt::AlignLeft;
        c.total = columnas[n].total;
        imp << c;
    }
    TBanda &encabezado = AgregarBanda(TTipoBanda::EncabezadoColumnas, 6, QStringLiteral("BandaEncabezadoColumnas"));
    encabezado.bordes = BordeArriba | BordeAbajo;
    TBanda &detalle = AgregarBanda(TTipoBanda::Detalle, 5, QStringLiteral("BandaDetalle"));
    TBanda &resumen = AgregarBanda(TTipoBanda::Resumen, 7, QStringLiteral("BandaResumen"));
    ArmarListado(m_campos.get(), imp, encabezado, detalle, resumen);
    AgregarNumeroDePagina();
}

TFImpresionReservasDeVenta::TFImpresionReservasDeVenta(TConsultaLista &lista) : TImpresionListaVentas(QStringLiteral("Reservas de Venta"))
{
    // Widths are relative and add up to 130 here, so the property's 30 takes about 23 percent of
    // the line. The second text of each entry must match a field of the list, estato included.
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
    // No column sets a total text; with a currency on each row, a plain sum of Monto would mix
    // currencies.
    Armar(lista, {{QStringLiteral("Fecha"), QStringLiteral("fecha"), 10, TColumna::Fecha},
                  {QStringLiteral("Desc. Inmueble"), QStringLiteral("descripcionInternaInmueble"), 32},
                  {QStringLiteral("Nuevo Propietario"), QStringLiteral("NuevoPropietario"), 22},
                  {QStringLiteral("Teléfono"), QStringLiteral("Telefonos"), 14},
                  {QStringLiteral("Monto"), QStringLiteral("MontoTotal"), 13, TColumna::Importe},
                  {QStringLiteral("Moneda"), QStringLiteral("Moneda"), 10},
                  {QStringLiteral("Estado"), QStringLiteral("Estado"), 20}});
}
