/*
 * Edits one comparable property in a dialog of two tabs, its data and a reference picture, and
 * hands the result back through Valores without writing the row itself. Inicializar must run
 * before exec: it keeps the given row in m_fila, fills the boxes from it and locks them in mode
 * 'D'. Accepting checks the address and the value, copies a newly chosen picture and closes.
 * Valores then joins what the boxes hold with the country and province, which have no box and stay
 * in m_fila.
 */
#include "clients/windows/InmuebleComparableABM.h"
#include "base/Funciones.h"
#include "clients/rules/FichaInmueble.h"
#include "clients/rules/InmuebleComparableABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "widgets/LargoTexto.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Mensajes.h"
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = InmuebleComparableABM;

namespace {
// A column of a row whatever the case of its name (a cached row's are lower case).
QVariant Campo(const QVariantMap &fila, const char *columna)
{
    // The map's own lookup is case-sensitive, so the keys are scanned: "idPais" finds "idpais"
    // too. The first match in key order wins, and a missing column gives an invalid QVariant,
    // which the callers treat as null.
    for (auto it = fila.cbegin(); it != fila.cend(); ++it)
        if (it.key().compare(QLatin1String(columna), Qt::CaseInsensitive) == 0) return it.value();
    return QVariant();
}
}

TFInmuebleComparableABM::TFInmuebleComparableABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    PageControl = new QTabWidget(Cuerpo());
    auto *datos = new QWidget(PageControl);
    auto *f = new QFormLayout(datos);
    // A box that writes a column of the comparables takes what it holds.
    const auto texto = [datos](const char *columna) {
        auto *e = new QLineEdit(datos);
        LimitarTexto(e, QStringLiteral("InmueblesComparables"), QLatin1String(columna));
        return e;
    };
    DBLCLocalidad = new QComboBox(datos);
    DBEDireccion = texto("direccion");
    DBEPiso = texto("piso");
    DBEDepto = texto("depto");
    DBEMedidas = texto("medidas");
    DBESuperficie = texto("superficie");
    // Not made with the helper above because it holds a formatted amount and not the column's
    // text; LeerImporte turns it back into a number.
    DBEValor = new QLineEdit(datos);
    DBEValor->setMaxLength(30);
    DBMDescripcion = new QPlainTextEdit(datos);
    LimitarTexto(DBMDescripcion, QStringLiteral("InmueblesComparables"), QStringLiteral("descripcion"));
    f->addRow(QStringLiteral("Localidad:"), DBLCLocalidad);
    f->addRow(QStringLiteral("Ubicación:"), DBEDireccion);
    f->addRow(QStringLiteral("Piso:"), DBEPiso);
    f->addRow(QStringLiteral("Depto:"), DBEDepto);
    f->addRow(QStringLiteral("Medidas:"), DBEMedidas);
    f->addRow(QStringLiteral("Superficie:"), DBESuperficie);
    f->addRow(QStringLiteral("Descripción:"), DBMDescripcion);
    f->addRow(QStringLiteral("Valor Comparable:"), DBEValor);
    auto *fuente = new QGroupBox(QStringLiteral("Fuente de Información"), datos);
    auto *ff = new QFormLayout(fuente);
    DBENombreFuente = texto("nombreFuente");
    DBETelefonoFuente = texto("telefonoFuente");
    DBELinkFuente = texto("linkFuente");
    ff->addRow(QStringLiteral("Nombre:"), DBENombreFuente);
    ff->addRow(QStringLiteral("Teléfono:"), DBETelefonoFuente);
    ff->addRow(QStringLiteral("Link:"), DBELinkFuente);
    f->addRow(fuente);
    PageControl->addTab(datos, QStringLiteral("Datos del inmueble comparable"));

    auto *imagen = new QWidget(PageControl);
    auto *vi = new QVBoxLayout(imagen);
    IImagen = new QLabel(QStringLiteral("Sin imagen de referencia"), imagen);
    IImagen->setAlignment(Qt::AlignCenter);
    // Also the size MostrarImagen scales to, so changing it changes the size of the picture shown.
    IImagen->setMinimumSize(320, 240);
    IImagen->setFrameShape(QFrame::StyledPanel);
    ACargarImagen = new QAction(QStringLiteral("Cargar Imagen"), this);
    AeliminarImagen = new QAction(QStringLiteral("Eliminar"), this);
    connect(ACargarImagen, &QAction::triggered, this, [this] { ACargarImagenExecute(); });
    connect(AeliminarImagen, &QAction::triggered, this, [this] { AeliminarImagenExecute(); });
    BCargarImagen = new QToolButton(imagen);
    BCargarImagen->setDefaultAction(ACargarImagen);
    BEliminarImagen = new QToolButton(imagen);
    BEliminarImagen->setDefaultAction(AeliminarImagen);
    auto *botones = new QHBoxLayout;
    botones->addWidget(BCargarImagen);
    botones->addWidget(BEliminarImagen);
    botones->addStretch(1);
    vi->addWidget(new QLabel(QStringLiteral("Imagen de referencia"), imagen));
    vi->addWidget(IImagen, 1);
    vi->addLayout(botones);
    PageControl->addTab(imagen, QStringLiteral("Imagen de referencia"));

    auto *v = new QVBoxLayout(Cuerpo());
    v->addWidget(PageControl);
    PageControl->setCurrentIndex(0);
}

void TFInmuebleComparableABM::Inicializar(QChar modo, const QVariantMap &fila, const QString &codigo)
{
    m_modo = modo;
    m_codigo = codigo;
    m_fila = fila;
    setWindowTitle(Reglas::Titulo(modo));
    // A new comparable starts in the company's own place. Should the row already hold "idpais",
    // the inserted "idPais" still wins, because QVariantMap sorts capitals first and Campo takes
    // the first match.
    if (modo == u'A' && EmpresaActual()) {
        m_fila.insert(QStringLiteral("idPais"), EmpresaActual()->idPais);
        m_fila.insert(QStringLiteral("idProvincia"), EmpresaActual()->idProvincia);
        m_fila.insert(QStringLiteral("idLocalidad"), EmpresaActual()->idLocalidad);
    }
    const auto valor = [this](const char *c) { return Campo(m_fila, c); };
    // The list holds the localities of the row's province, so the province must be settled before
    // this line; a null one is asked for as -1.
    LlenarCombo(DBLCLocalidad, Catalogos::Localidades(NVL(valor("idProvincia"), -1).toInt()), {}, TEleccionCombo::Ninguna);
    // findData gives -1 when the locality is not in the list, which leaves the combo with nothing
    // selected; Valores then returns an invalid QVariant for it.
    DBLCLocalidad->setCurrentIndex(DBLCLocalidad->findData(NVL(valor("idLocalidad"), -1).toInt()));
    DBEDireccion->setText(ComoTexto(valor("direccion")));
    DBEPiso->setText(ComoTexto(valor("piso")));
    DBEDepto->setText(ComoTexto(valor("depto")));
    DBEMedidas->setText(ComoTexto(valor("medidas")));
    DBESuperficie->setText(ComoTexto(valor("superficie")));
    const QVariant v = valor("valor");
    // A null value leaves the box blank, to tell it apart from a real value of zero.
    DBEValor->setText(v.isNull() || !v.isValid() ? QString() : FormatearImporte(Currency::FromVariant(v), 2));
    DBMDescripcion->setPlainText(ComoTexto(valor("descripcion")));
    DBENombreFuente->setText(ComoTexto(valor("nombreFuente")));
    DBETelefonoFuente->setText(ComoTexto(valor("telefonoFuente")));
    DBELinkFuente->setText(ComoTexto(valor("linkFuente")));
    // An addition starts without a picture even if the row passed in names one.
    m_rutaImagen = modo == u'A' ? QString() : ComoTexto(valor("rutaImagen"));
    if (modo == u'D') {
        for (QLineEdit *e : {DBEDireccion, DBEPiso, DBEDepto, DBEMedidas, DBESuperficie, DBEValor, DBENombreFuente, DBETelefonoFuente,
                             DBELinkFuente})
            e->setReadOnly(true);
        DBMDescripcion->setReadOnly(true);
        DBLCLocalidad->setEnabled(false);
        // Hiding the button bar takes accept and cancel away, so a close button is added to the
        // body further down.
        TBBotones->hide();
        BCargarImagen->hide();
        BEliminarImagen->hide();
        auto *cerrar = new QToolButton(Cuerpo());
        cerrar->setDefaultAction(ACerrar);
        Cuerpo()->layout()->addWidget(cerrar);
    }
    MostrarImagen();
}

TInmuebleComparable TFInmuebleComparableABM::Valores() const
{
    TInmuebleComparable c;
    c.idPais = Campo(m_fila, "idPais");
    c.idProvincia = Campo(m_fila, "idProvincia");
    c.idLocalidad = DBLCLocalidad->currentData();
    c.direccion = DBEDireccion->text();
    c.piso = DBEPiso->text();
    c.depto = DBEDepto->text();
    c.medidas = DBEMedidas->text();
    c.superficie = DBESuperficie->text();
    // The result is not checked here because AAceptarExecute refuses to close on text that
    // LeerImporte cannot read.
    LeerImporte(DBEValor->text(), c.valor);
    c.descripcion = DBMDescripcion->toPlainText();
    c.nombreFuente = DBENombreFuente->text();
    c.telefonoFuente = DBETelefonoFuente->text();
    c.linkFuente = DBELinkFuente->text();
    // This is the path as chosen or as it came in the row, not the path of the copy made on
    // accept.
    c.rutaImagen = m_rutaImagen;
    return c;
}

void TFInmuebleComparableABM::MostrarImagen()
{
    // Relies on both m_rutaImagen and m_codigo, so Inicializar calls this method once the two are
    // set.
    const QImage imagen = FichaInmueble::CargarImagen(m_rutaImagen, m_codigo);
    if (imagen.isNull()) {
        // The old picture is cleared before the text is put back, so a removed or unreadable image
        // does not stay on screen.
        IImagen->setPixmap(QPixmap());
        IImagen->setText(QStringLiteral("Sin imagen de referencia"));
        return;
    }
    // Fits the picture into 320x240 keeping its proportions: 1600x900 is shown as 320x180. Smaller
    // ones are enlarged, so 160x100 becomes 320x200.
    IImagen->setPixmap(QPixmap::fromImage(imagen.scaled(IImagen->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFInmuebleComparableABM::ACargarImagenExecute()
{
    const QString archivo = Mensajes::ElegirArchivo(IServicioMensajes::TTipo::AbrirArchivo, QStringLiteral("Cargar Imagen"), QString(),
                                                    QStringLiteral("Imagenes JPG (*.jpg);;Imagenes JPEG (*.jpeg)"));
    if (archivo.isEmpty()) return;
    // The file is decoded before anything is stored, so a cancelled choice or an unreadable file
    // leaves the previous picture in place.
    const QImage imagen(archivo);
    if (imagen.isNull()) {
        Mensajes::Error(QStringLiteral("No se pudo cargar la imagen: : ") + archivo);
        return;
    }
    m_rutaImagen = archivo;
    // Marks a path picked in this session, which accept has to copy; one that came with the row is
    // not copied again.
    m_imagenElegida = true;
    MostrarImagen();
}

void TFInmuebleComparableABM::AeliminarImagenExecute()
{
    // Only forgets the path; no file is deleted. Resetting the flag also keeps accept from copying
    // a picture chosen earlier and then dropped.
    m_rutaImagen.clear();
    m_imagenElegida = false;
    MostrarImagen();
}

void TFInmuebleComparableABM::AAceptarExecute()
{
    const QStringList lineas = Reglas::Validar(DBEDireccion->text(), DBEValor->text());
    if (!lineas.isEmpty()) {
        Mensajes::ListaErrores(lineas);
        return;
    }
    // Used only to test that the text can be read; the number is dropped and Valores parses the
    // same text again.
    Currency valor;
    if (!LeerImporte(DBEValor->text(), valor)) {
        Mensajes::ListaErrores({QStringLiteral("- El valor del Inmueble no es un número válido.")});
        return;
    }
    // The row keeps the chosen file even when its copy fails; the user is told.
    if (m_imagenElegida) {
        // The copy is made after both checks, so a refused form leaves no file behind.
        const QString error = Reglas::GuardarCopia(m_rutaImagen, m_codigo);
        if (!error.isEmpty()) Mensajes::Error(error);
    }
    accept();
}
