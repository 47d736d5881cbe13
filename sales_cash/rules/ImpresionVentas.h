#pragma once
// The printed listings of the two sales lists: the rows of the list as they
// stand (its filter, boxes and search), all of them however far the grid
// has read, under the company's name and the issue date.
// TFImpresionReservasDeVenta: "Reservas de Venta" with the date, property,
// owner, buyer, both phones, amount and state of each reservation.
// TFImpresionVentas: "Ventas" with the date, property, buyer, phone, the
// instalments' total, currency and state of each sale.
#include "report/BaseImp.h"
#include <QAbstractTableModel>
#include <memory>

class TConsultaLista;

// What both listings share: a landscape listing of named columns of a list.
class TImpresionListaVentas : public TQBaseImp {
public:
    ~TImpresionListaVentas() override;
    // The rows printed (after Preparar: every row of the list).
    int Filas() const;

protected:
    struct TColumna {
        QString titulo;
        QString campo;
        double ancho;     // relative width
        enum TFormato { Texto, Fecha, Importe } formato = Texto;
        QString total{}; // printed under the column in the summary
    };
    explicit TImpresionListaVentas(const QString &titulo);
    // Lays out the columns over the list, read to its end as the pages
    // are laid out; the list must outlive the listing's preparation.
    void Armar(TConsultaLista &lista, const QList<TColumna> &columnas);

private:
    class TCampos;
    std::unique_ptr<TCampos> m_campos;
};

class TFImpresionReservasDeVenta : public TImpresionListaVentas {
public:
    explicit TFImpresionReservasDeVenta(TConsultaLista &lista);
};

class TFImpresionVentas : public TImpresionListaVentas {
public:
    explicit TFImpresionVentas(TConsultaLista &lista);
};
