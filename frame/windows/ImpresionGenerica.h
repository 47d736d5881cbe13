#pragma once
// "Generador de comprobante genérico": prints, previews or saves as PDF a
// receipt for any concept and amount, on the layout of the company setting
// idFormatoImpGenerica. The caller creates it, fills it, shows it modally.
#include "base/CapaVentanas.h"
#include "report/ComprobanteGenerico.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TZupelFloatEdit;

class TFImpresionGenerica : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFImpresionGenerica(QWidget *parent = nullptr);

    void SetDatos(const QString &concepto, const QDate &fecha, Currency monto);
    void SetDestinatario(const QString &senior, const QString &domicilio, const QString &localidad);
    void HabilitarFecha(bool habilitado);
    void HabilitarMonto(bool habilitado);
    void SetMoneda(const QString &texto);
    void SetNombreArchivo(const QString &nombre);
    void MostrarOpcionEnBlanco();
    void MostrarRecaudadoras();
    void SetNroRecibo(const QString &texto);
    void SetUsarEncabezadoAlternativo(bool usar);
    void SetEncabezadoAlternativo(const QString &texto);

    // What the receipt would print now, from the fields.
    TDatosComprobante Datos() const;
    // The receipt laid out from the fields (raises EZupel on a bad amount).
    TDocumentoImp PrepararComprobante();
    QString NombreArchivo() const { return m_nombreArchivo; }

    QAction *AImprimir;
    QAction *APreview;
    QAction *AGuardar;

    QLineEdit *MESenior;
    QLineEdit *MEDomicilio;
    QLineEdit *MELocalidad;
    QPlainTextEdit *MEConcepto;
    TZupelFloatEdit *MFEMonto;
    QDateEdit *DTPFecha;
    QLineEdit *MEMoneda;
    QCheckBox *CB_DatosEnBlanco;
    QComboBox *DBMREcaudadora;

protected:
    virtual void AImprimirExecute();
    virtual void APreviewExecute();
    virtual void AGuardarExecute();

private:
    // Runs one print, preview or save; ignored while another one is under
    // way (the logo download keeps the window painting).
    void Ejecutar(const std::function<void(TDocumentoImp &)> &salida);
    Currency MontoIngresado(bool *ok) const;

    QLabel *m_etiquetaRecaudadora;
    TGeneradorComprobante m_generador;
    QString m_nombreArchivo = QStringLiteral("ReciboGenerico");
    QString m_nroRecibo;
    bool m_usarEncabezadoAlternativo = false;
    QString m_encabezadoAlternativo;
    bool m_ocupado = false;
};
