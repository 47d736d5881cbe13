#pragma once
// The owner receipt: what it is built from (TDatosReciboProp, plain values
// the owner payment window fills from what it shows and from its engine's
// rows), the base every layout derives from (TFImpresionPagoPropBase), and
// the rules the layouts share: the period texts of a paid rent, the capped
// rent, the share of a passed-on line, the free-text rows, the company's
// letterhead and the per-layout letterhead texts, the fee visibility.
//
// Layouts read the database only for what the payment does not carry (the
// contracts, VAT print options, receipt messages, collecting entity,
// letterhead texts) and never write to it.
#include "base/Currency.h"
#include "collections/rules/FuncionesCobranzas.h"
#include "report/FuenteFormulario.h"
#include "report/Reporte.h"
#include <QHash>
#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TAlquiler;
struct TEmisor;

// The owner block the window shows.
struct TDatosPropietarioImp {
    QString Nombre, Direccion, Localidad, Provincia, CUIT;
    QString CondicionIva; // the owner's two-letter VAT condition code
};

// One tenant payment the owner payment pays out (a row of the engine, or of
// the stored owner payment). Money as stored; nulls read as the rules say.
struct TAlquilerPagadoProp {
    int idPagoAlquiler = 0;
    int idAlquiler = 0;
    QDate fecha;
    int nroPago = 0, nroPagoHasta = 0;     // nroPagoHasta 0: one instalment
    int mes = 0, anio = 0;                 // month and year paid
    int mesHasta = 0, anioHasta = 0;       // 0: no range
    Currency total;                        // the tenant payment's total less its lines
    Currency totalProp;                    // what it gives the owner, as the owner payment engine figures its row
    Currency montoAlquiler, montoAlquilerConDesctos, montoMora;
    Currency topeFacturable;               // as stored on the tenant payment
    Currency porcComisionFacturable, ajusteComision;
    QString inmueble;                      // the property's address
    QString inquilino;                     // the tenant's name
    int idTipoInmueble = -1;               // -1: unknown
    TLineasPago lineas;                    // the tenant payment's lines

    int Meses() const { return nroPagoHasta > 0 ? nroPagoHasta + 1 - nroPago : 1; }
};

// An extra item of the owner payment.
struct TItemReciboProp {
    QString descripcion;
    Currency monto;
};

struct TDatosReciboProp {
    TDatosPropietarioImp propietario;
    int idPropietario = 0;
    int idPago = 0;                  // the owner payment (0: not saved)
    QDate fecha;                     // the payment's date
    QString nroRecibo;               // as shown; empty: none
    QString periodo;                 // "Marzo de 2014" (see TextoPeriodoPago)
    int mes = 0, anio = 0;           // the month box and the year (the PDF's name)
    Currency total;                  // rents + items, as the window's total shows
    Currency honorarios;             // the fees
    Currency pagarAProp;             // the amount paid to the owner
    Currency totalComision;          // the engine's commission (layout 1)
    // What the rents give the owner, as the owner payment engine figures
    // each row (late interest out, lines carried to the owner in): the
    // several-rents and one-rent layouts take their totals from it.
    Currency totalAlquileresProp;
    QString moneda = QStringLiteral("Pesos"); // the payment's currency name
    bool detalleLibre = false;       // a free-text owner payment
    QString obs;                     // its observations
    QString idCondIVA;               // the header's VAT condition code
    QString letraRecibo = QStringLiteral("X");
    int idRecaudadora = -1;          // -1: none
    std::vector<TAlquilerPagadoProp> alquileres;
    std::vector<TItemReciboProp> items;

    Currency TotalAlquileres() const;
    Currency TotalItems() const;
    bool UnSoloAlquiler() const { return alquileres.size() == 1; }
};

// Loads contracts once per print and fetches logos once per generator.
class TContextoReciboProp {
public:
    explicit TContextoReciboProp(const TDatosReciboProp &d, std::function<QImage(const QString &, const QString &)> logo = {});
    ~TContextoReciboProp();
    const TDatosReciboProp &datos;
    const TAlquiler &Contrato(int idAlquiler) const;
    QImage Logo(const QString &ruta, const QString &url) const;
    // Whether the header's VAT condition is invoiced electronically.
    bool FacturaElectronica() const;

private:
    std::function<QImage(const QString &, const QString &)> m_logo;
    mutable std::map<int, std::unique_ptr<TAlquiler>> m_contratos;
};

class TFImpresionPagoPropBase : public TReporte {
public:
    TFImpresionPagoPropBase();

    // The layout's number in the settings (1..8, 10..12; 6 the generic one).
    virtual int Formato() const = 0;
    virtual void Armar(const TContextoReciboProp &c) = 0;

    // The pages of one print: plain, the original, a duplicate.
    virtual TDocumentoImp Imprimir() { return Preparar(); }
    virtual TDocumentoImp ImprimirOriginal() { return Preparar(); }
    virtual TDocumentoImp ImprimirDuplicado() { return Preparar(); }
    // Rows the layout could not fit (the one-rent memos): printed and total.
    virtual int RenglonesImpresos() const { return RenglonesTotales(); }
    virtual int RenglonesTotales() const { return 0; }

    void CargarEncabezado(const QString &nombre, const QString &direccion, const QString &nroRecibo, const QString &condicionIva,
                          const QString &cuit, const QString &localidad, const QDate &fecha);
    void SetTotal(Currency importe);
    void SetTotalTexto(const QString &texto) { Poner(QStringLiteral("QRLTotal"), texto); }

    // Sets or shows an element when the layout has it.
    void Poner(const QString &elemento, const QString &texto);
    void Mostrar(const QString &elemento, bool visible);
    bool Visible(const QString &elemento) { return Elemento(elemento) && Elemento(elemento)->visible; }

protected:
    // A layout draws its own bands: it drops the base's and keeps the margins.
    void QuitarBandas() { m_bandas.clear(); }
    // Top and left margins from the settings MargenTopImpProp / MargenleftImpProp.
    void AplicarMargenes();
};

// What the layouts draw with: the stationery faces, a text box one line
// high for its font, a text right-aligned to a given edge.
namespace DisenoProp {
inline QFont F(double pt, bool negrita = false, bool cursiva = false) { return FuenteFormulario(pt, negrita, cursiva); }
inline double Alto(double pt) { return pt * 0.45; }
inline QRectF ADerecha(double fin, double y, double ancho, double pt) { return QRectF(fin - ancho, y, ancho, Alto(pt)); }
}

// One row of a receipt's list.
struct TFilaReciboProp {
    QString inmueble, periodo;
    Currency importe;
    QString absaPago;     // "(*)" or empty
};

namespace ReciboPropietario {
// "Marzo de 2014"; "Marzo ... Mayo de 2014"; "Noviembre ... Enero de 2014 ... 2015".
QString TextoPeriodoPago(int mes, int anio, int mesHasta, int anioHasta);
// N + " días de " for a partial first or last month, else empty. With
// `siempreElPrimero` the first instalment takes the prefix also when the
// contract starts on the 1st.
QString TextoDiasParciales(const TAlquiler &a, int nroPago, int anio, int mes, bool siempreElPrimero = false);
// "Marzo 2014", "Noviembre ... Enero 2014 ... 2015".
QString TextoPeriodo(int mes, int mesHasta, int anio, int anioHasta);
// " [ pago 3 / 24 ] ", or " [ pago 3 ] " for a contract without duration.
QString TextoNroPago(int nroPago, int duracion);
// The rent, capped at the instalment's billable cap less its partial part
// when the property type applies the cap and the cap is above 0.
Currency ImporteTopeado(const TAlquilerPagadoProp &f, const TAlquiler &a, Currency tope);
Currency ImporteTopeado(const TAlquilerPagadoProp &f, const TAlquiler &a);
// What a passed-on line adds to its rent row (the days a partial month covers).
Currency ParteDeLinea(Currency monto, const TAlquilerPagadoProp &f, const TAlquiler &a);
// The lines carried to the owner's invoice and not handed over paid, whose
// generic code is neither "F" nor "B"; `conImprimibles` keeps the printable ones.
TLineasPago LineasTrasladadas(const TAlquilerPagadoProp &f, bool conImprimibles);
// Lines handed over paid ("Se entrega comprobante pago de ...").
TLineasPago LineasEntregadasPagas(const TAlquilerPagadoProp &f);
// Whether a line of water ("A") is handed over paid.
bool SeEntregaPagoABSA(const TAlquilerPagadoProp &f);
// The printable lines carried to the invoice, left out of the printed totals.
Currency TotalGastosExcluidos(const TAlquilerPagadoProp &f);
// The text cut in pieces of 70 characters: length / 70 + 1 pieces (an
// exact multiple ends in an empty piece), or with `alMenosUna` as many as
// hold the text, at least one.
QStringList PiezasTextoLibre(const QString &texto, bool alMenosUna);
// ConfiguracionIVA.imprimeHonorarios of the company for the condition (true without a row or when null).
bool ImprimeHonorarios(const QString &condicionIva);
// The collecting entity's imprimeHonorarios (null as false); none for an unknown entity.
std::optional<bool> ImprimeHonorariosRecaudadora(int idRecaudadora);
// The proposed PDF name, cleaned of path characters.
QString NombrePdf(const TDatosReciboProp &d);
// Words of an amount in the payment's currency: "Pesos diez mil ".
QString EnLetras(const QString &moneda, Currency importe);
}

// Texts of one owner layout kept per company (TextosDeFormato, tipo 'P').
class TTextosDeFormato {
public:
    explicit TTextosDeFormato(int idFormato);
    // The row's text; the default when the key has no row (a row with an empty text gives "").
    QString Texto(const QString &clave, const QString &defecto = {}) const;
    bool Tiene(const QString &clave) const { return m_textos.contains(clave); }

private:
    QHash<QString, QString> m_textos;
};

// The letterhead lines of the company as its own data gives them.
namespace MembretePropietario {
struct TLineas {
    QString nombre, direccion, localidad, telefonos, iva, cuit, ingBrutos, inicioActividad, lugar;
};
TLineas DeLaEmpresa();
}
