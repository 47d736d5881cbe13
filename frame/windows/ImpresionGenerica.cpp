/*
 * Takes a receipt's data from the caller's setters and the user's edits, has the generator lay it
 * out, and sends the result to the printer, the preview or a PDF. The three actions share one
 * path: Ejecutar keeps out a second run, PrepararComprobante checks the amount and builds the
 * document, and the lambda of the pressed action consumes it. The fields are read again at every
 * run, so the receipt shows what is on screen at that moment and not what the setters first put
 * there.
 */
#include "windows/ImpresionGenerica.h"
#include "widgets/CombosCatalogo.h"
#include "db/Dialecto.h"
#include "db/DM.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "session/FuncionesSesion.h"
#include "widgets/Impresion.h"
#include "widgets/ImpresionDirecta.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelFloatEdit.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>

TFImpresionGenerica::TFImpresionGenerica(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Generador de comprobante genérico"));
    MESenior = new QLineEdit(this);
    MEDomicilio = new QLineEdit(this);
    MELocalidad = new QLineEdit(this);
    MEConcepto = new QPlainTextEdit(this);
    MEConcepto->setTabChangesFocus(true);
    MEConcepto->setFixedHeight(90);
    MFEMonto = new TZupelFloatEdit(this);
    MFEMonto->setReadOnly(true);
    DTPFecha = new QDateEdit(QDate::currentDate(), this);
    DTPFecha->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPFecha->setCalendarPopup(true);
    // Date and amount start locked; the caller opens them with HabilitarFecha and HabilitarMonto
    // when the user may change them.
    DTPFecha->setEnabled(false);
    MEMoneda = new QLineEdit(this);
    CB_DatosEnBlanco = new QCheckBox(QStringLiteral("Imprimir comprobante en blanco ( preimpreso para completar a mano )"), this);
    CB_DatosEnBlanco->setVisible(false);
    DBMREcaudadora = new QComboBox(this);
    m_etiquetaRecaudadora = new QLabel(QStringLiteral("Recaud.:"), this);
    DBMREcaudadora->setVisible(false);
    m_etiquetaRecaudadora->setVisible(false);

    auto *f = new QFormLayout(Cuerpo());
    f->addRow(QStringLiteral("Señor:"), MESenior);
    f->addRow(QStringLiteral("Domicilio:"), MEDomicilio);
    f->addRow(QStringLiteral("Localidad:"), MELocalidad);
    f->addRow(QStringLiteral("Concepto:"), MEConcepto);
    f->addRow(QStringLiteral("Monto:"), MFEMonto);
    f->addRow(QStringLiteral("Fecha:"), DTPFecha);
    f->addRow(QStringLiteral("Moneda:"), MEMoneda);
    f->addRow(m_etiquetaRecaudadora, DBMREcaudadora);
    f->addRow(CB_DatosEnBlanco);

    // Imprimir, Vista Previa, Guardar and Cerrar take the place of Aceptar / Cancelar.
    AAceptar->setVisible(false);
    ACancelar->setVisible(false);
    AImprimir = new QAction(QStringLiteral("Imprimir"), this);
    APreview = new QAction(QStringLiteral("Vista Previa"), this);
    AGuardar = new QAction(QStringLiteral("Guardar"), this);
    // clear() takes the actions off the bar without deleting them, so ACerrar can be put back at
    // the end, after the separator.
    TBBotones->clear();
    for (QAction *a : {AImprimir, APreview, AGuardar}) TBBotones->addAction(a);
    TBBotones->addSeparator();
    ACerrar->setText(QStringLiteral("Cerrar"));
    TBBotones->addAction(ACerrar);
    // The handlers are virtual, so an override in a derived class is what these connections run.
    connect(AImprimir, &QAction::triggered, this, [this] { AImprimirExecute(); });
    connect(APreview, &QAction::triggered, this, [this] { APreviewExecute(); });
    connect(AGuardar, &QAction::triggered, this, [this] { AGuardarExecute(); });
}

void TFImpresionGenerica::SetDatos(const QString &concepto, const QDate &fecha, Currency monto)
{
    DTPFecha->setDate(fecha);
    // The sign is dropped before formatting: -150 and 150 fill the field alike.
    MFEMonto->setText(FormatearImporte(monto.Raw() < 0 ? -monto : monto, 2));
    MEConcepto->setPlainText(concepto);
}

void TFImpresionGenerica::SetDestinatario(const QString &senior, const QString &domicilio, const QString &localidad)
{
    MESenior->setText(senior);
    MEDomicilio->setText(domicilio);
    MELocalidad->setText(localidad);
}

void TFImpresionGenerica::HabilitarFecha(bool habilitado) { DTPFecha->setEnabled(habilitado); }
void TFImpresionGenerica::HabilitarMonto(bool habilitado) { MFEMonto->setReadOnly(!habilitado); }
void TFImpresionGenerica::SetMoneda(const QString &texto) { MEMoneda->setText(texto); }
void TFImpresionGenerica::SetNombreArchivo(const QString &nombre) { m_nombreArchivo = nombre; }
// Showing the box is also what makes it count: Datos ignores its tick while it is hidden.
void TFImpresionGenerica::MostrarOpcionEnBlanco() { CB_DatosEnBlanco->setVisible(true); }
void TFImpresionGenerica::SetNroRecibo(const QString &texto) { m_nroRecibo = texto; }
void TFImpresionGenerica::SetUsarEncabezadoAlternativo(bool usar) { m_usarEncabezadoAlternativo = usar; }
void TFImpresionGenerica::SetEncabezadoAlternativo(const QString &texto) { m_encabezadoAlternativo = texto; }

void TFImpresionGenerica::MostrarRecaudadoras()
{
    // The extra entry pairs -2 with the company itself. Datos hands on the data of the current row
    // as idRecaudadora.
    LlenarCombo(DBMREcaudadora, Catalogos::Recaudadoras(true), {{-2, QStringLiteral("  -- INMOBILIARIA --")}});
    DBMREcaudadora->setVisible(true);
    m_etiquetaRecaudadora->setVisible(true);
}

// An empty rejection reason means the text is a valid amount. Otherwise *ok is false and the
// result is a default Currency.
Currency TFImpresionGenerica::MontoIngresado(bool *ok) const
{
    // The edit's own reading: the same separators, decimals and limits it applies while typing.
    *ok = MFEMonto->MotivoRechazo().isEmpty();
    return *ok ? MFEMonto->Importe() : Currency();
}

TDatosComprobante TFImpresionGenerica::Datos() const
{
    TDatosComprobante d;
    d.senior = MESenior->text();
    d.domicilio = MEDomicilio->text();
    d.localidad = MELocalidad->text();
    d.concepto = MEConcepto->toPlainText();
    d.fecha = DTPFecha->date();
    bool ok = false;
    // The flag is not looked at: Datos does not raise on a bad amount and leaves the default value
    // in monto. PrepararComprobante does the check before it calls here.
    d.monto = MontoIngresado(&ok);
    d.moneda = MEMoneda->text();
    d.nroRecibo = m_nroRecibo;
    // isVisibleTo(this) tells whether the widget would show along with the dialog, so the answer
    // is the same before the dialog itself is on screen. isVisible() would be false then and lose
    // the choice.
    d.enBlanco = CB_DatosEnBlanco->isVisibleTo(this) && CB_DatosEnBlanco->isChecked();
    d.idRecaudadora = DBMREcaudadora->isVisibleTo(this) ? DBMREcaudadora->currentData().toInt() : 0;
    d.usarEncabezadoAlternativo = m_usarEncabezadoAlternativo;
    d.encabezadoAlternativo = m_encabezadoAlternativo;
    return d;
}

TDocumentoImp TFImpresionGenerica::PrepararComprobante()
{
    // This must precede Datos(), which would turn a rejected text into the default amount without
    // a word.
    if (const QString motivo = MFEMonto->MotivoRechazo(); !motivo.isEmpty())
        throw EZupel(QStringLiteral("El monto «%1» no es un importe válido.\n%2").arg(MFEMonto->text().trimmed(), motivo));
    m_generador.datos = Datos();
    TDocumentoImp doc = m_generador.Preparar();
    // Preparar returns a new document, so the file name is set on it afterwards.
    doc.nombreArchivo = m_nombreArchivo;
    return doc;
}

void TFImpresionGenerica::Ejecutar(const std::function<void(TDocumentoImp &)> &salida)
{
    if (m_ocupado) return;
    m_ocupado = true;
    for (QAction *a : {AImprimir, APreview, AGuardar}) a->setEnabled(false);
    // Layout and output both run inside the wrapper, so the EZupel of a bad amount is raised there
    // and salida is skipped. The document is a local: salida must not keep its reference after
    // returning.
    Impresion::ConAvisoDeError([&] {
        TDocumentoImp doc = PrepararComprobante();
        salida(doc);
    });
    for (QAction *a : {AImprimir, APreview, AGuardar}) a->setEnabled(true);
    m_ocupado = false;
}

void TFImpresionGenerica::AImprimirExecute()
{
    Ejecutar([this](TDocumentoImp &doc) { Impresion::ImprimirEnPredeterminada(doc, this); });
}

void TFImpresionGenerica::APreviewExecute()
{
    Ejecutar([this](TDocumentoImp &doc) { Impresion::VistaPrevia(doc, this); });
}

void TFImpresionGenerica::AGuardarExecute()
{
    Ejecutar([](TDocumentoImp &doc) { Impresion::GuardarComoPdf(doc); });
}
