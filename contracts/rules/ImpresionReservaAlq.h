#pragma once
// TFImpresionReservaAlqGenerico: the printed receipt of a rental reservation
// (A4 portrait). It carries no receipt number and takes none of the receipt
// counters. Filled by CargarReserva, SetTotal and SetDatosCliente, then
// prepared as any layout. Amounts carry the currency of the property's rent
// (pesos when it has none); the words say it too.
#include "base/Currency.h"
#include "report/Reporte.h"
#include <QDate>
#include <QImage>

class TPersona;

class TFImpresionReservaAlqGenerico : public TReporte {
public:
    TFImpresionReservaAlqGenerico();

    // The amount, concept, rent price, one line per expense and their total.
    void CargarReserva(int idReserva);
    // "TOTAL A PAGAR :". A reservation credit larger than the expenses
    // leaves nothing to pay: the total reads zero and the surplus is printed
    // as the tenant's credit, never as a negative amount to pay.
    void SetTotal(Currency total);
    // The customer block, the date and the company heading with its logo.
    void SetDatosCliente(const QString &nombre, const QString &direccion, const QString &cuit, const QString &localidad,
                         const QString &condicionIva, const QDate &fecha);
    // The tenant's block from the person (locality only when it has one).
    void SetDatosCliente(const TPersona &p, const QDate &fecha);

    // A logo is only a picture file that exists; anything else prints none.
    static QImage CargarLogo(const QString &ruta);

private:
    struct TLinea {
        QString descripcion, importe;
    };
    QList<TLinea> m_lineas;
    QString m_simbolo = QStringLiteral("$");
};
