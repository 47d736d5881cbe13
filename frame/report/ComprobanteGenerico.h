#pragma once
// The generic receipt without its window: what it prints (TDatosComprobante),
// who issues it (the company or a collecting entity), the issuer's logo, and
// the layout chosen by the company setting idFormatoImpGenerica.
#include "base/Currency.h"
#include "report/Reporte.h"
#include <QDate>
#include <QHash>
#include <QImage>
#include <memory>
#include <optional>

struct TDatosComprobante {
    QString senior, domicilio, localidad, concepto;
    QDate fecha;
    Currency monto;              // printed without its sign
    QString moneda;              // printed before the amount in words
    QString nroRecibo;           // layouts 1 and 5: shown only when given
    bool enBlanco = false;       // layout 5: headings only, to fill in by hand
    int idRecaudadora = 0;       // layout 5: a collecting entity's heading; 0 or -2 the company's
    bool usarEncabezadoAlternativo = false; // layout 5: encabezadoAlternativo as the heading
    QString encabezadoAlternativo;
};

// The heading of the issuer.
struct TEmisor {
    QString nombre;
    QString telefonos;
    QString lineaDireccion;   // address + " | Tel: " + phones
    QString lineaLocalidad;   // "(" + postal code + ") " + locality + " | " + province + " | " + hours + " | " + days
    QString localidad;        // the locality's name
    QString condicionIva;     // the VAT condition's name
    QString cuit, ingBrutos, inicioActividad;
    QString rutaLogo;         // local file; blank: no logo
    QString urlLogo;          // where the logo is fetched when the file is not on this machine
};

// The current company's heading.
TEmisor EmisorEmpresa();
// A collecting entity of the current company; none for an unknown id (the
// agency's own entry, -2, is none).
std::optional<TEmisor> EmisorRecaudadora(int idRecaudadora);

// A logo: none for a blank path; the local file when it exists; otherwise
// the web address, fetched with a time-out while the window stays painted
// but takes no input. Anything that is not an image gives none.
namespace Logo {
QImage Cargar(const QString &ruta, const QString &url);
// Time-outs of the download (seconds): connect and whole transfer.
void SetEspera(int segundosConexion, int segundosTotal);

// The logos one generator has loaded: each path and address is loaded once
// for as long as the generator lives (reprints and copies reuse it).
class TCargados {
public:
    QImage Obtener(const QString &ruta, const QString &url);

private:
    QHash<QString, QImage> m_logos;
};
}

// The base of the four receipt layouts.
class TFormatoComprobante : public TReporte {
public:
    using TLogo = std::function<QImage(const TEmisor &)>;
    virtual void Cargar(const TDatosComprobante &datos, const TLogo &logo) = 0;
    // The texts every layout prints.
    static QString TextoMonto(const TDatosComprobante &d);
    static QString TextoEnLetras(const TDatosComprobante &d);
    // "Nº " and the number; empty when the receipt has none.
    static QString TextoNroRecibo(const TDatosComprobante &d);
};

// Layout 1, 2, 4 or 5; any other number gives layout 1.
std::unique_ptr<TFormatoComprobante> CrearFormatoComprobante(int idFormato);

// Builds the receipt of the company setting idFormatoImpGenerica from the
// data, fetching each logo once for as long as the generator lives.
class TGeneradorComprobante {
public:
    TDatosComprobante datos;
    std::unique_ptr<TFormatoComprobante> Armar();
    TDocumentoImp Preparar() { return Armar()->Preparar(); }

private:
    Logo::TCargados m_logos;
};
