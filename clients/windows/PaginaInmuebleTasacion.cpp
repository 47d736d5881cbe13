/*
 * Builds and runs the appraisal page of a property: three inner tabs, a grid of comparable
 * properties and a bar of document buttons. The constructor creates the actions first and then the
 * widgets that carry them; Mostrar later fills the page from the data module m_dm and hides the
 * editing buttons in 'D'. Edits go back through signals: the value handlers write their field with
 * Asignar while the record is in edit state, the applicant goes through SetSolicitanteTasacion,
 * and comparables change in the cached rows of qInmueblesComparables. Documents are requested
 * through the m_documento callback.
 */
#include "clients/windows/PaginaInmuebleTasacion.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/FichaInmueble.h"
#include "clients/rules/ImagenesInmueble.h"
#include "clients/rules/InmuebleABM.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/InmuebleComparableABM.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "session/Globales.h"
#include "widgets/Escritura.h"
#include "widgets/FormBase.h"
#include "widgets/LargoTexto.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The button takes its text, enabled state and click from the action, so enabling or renaming the
// action is enough to change the button too.
QToolButton *BotonIcono(QAction *a, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setDefaultAction(a);
    return b;
}
}

// CrearAcciones must come first: the toolbar and the Crear... builders hand the action pointers to
// their buttons, and these are not set before it runs.
TPaginaInmuebleTasacion::TPaginaInmuebleTasacion(TDM_Inmuebles *dm, std::function<void(TAccionDocumento)> documento, QWidget *parent)
    : TPaginaInmueble(dm, parent), m_documento(std::move(documento))
{
    CrearAcciones();
    auto *v = new QVBoxLayout(this);
    TBTasacion = new QToolBar(this);
    TBTasacion->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TBTasacion->addAction(AImprimirTasacion);
    TBTasacion->addAction(ADescargarTasacion);
    TBTasacion->addAction(AEnviarTasacionPorMail);
    // Replaces the text that CrearAcciones gave the action. The toolbar button follows its action,
    // so the order with addAction does not matter.
    AImprimirTasacion->setText(QStringLiteral(" Imprimir tasación  "));
    TBTasacion->hide();
    v->addWidget(TBTasacion);
    auto *paginas = new QTabWidget(this);
    paginas->addTab(CrearSolicitante(paginas), QStringLiteral("Solicitante"));
    const int paginaUbicacion = paginas->addTab(CrearUbicacion(paginas), QStringLiteral("Ubicación"));
    // The picture is read from disk when its tab is opened, not each time a property is shown. The
    // index comes from addTab, so the tabs can be reordered without touching this test.
    connect(paginas, &QTabWidget::currentChanged, this, [this, paginaUbicacion](int i) {
        if (i == paginaUbicacion) MostrarUbicacionTasacion();
    });
    paginas->addTab(CrearValores(paginas), QStringLiteral("Valores"));
    v->addWidget(paginas);
    v->addWidget(CrearComparables(), 1);
}

void TPaginaInmuebleTasacion::CrearAcciones()
{
    using P = TPaginaInmuebleTasacion;
    AAgregarInmuebleComparable = NuevaAccion(this, QStringLiteral("Agregar"), &P::AAgregarInmuebleComparableExecute);
    AModificarInmuebleComparable = NuevaAccion(this, QStringLiteral("Modificar"), &P::AModificarInmuebleComparableExecute);
    AVerDetallesInmuebleComparable = NuevaAccion(this, QStringLiteral("Ver detalles"), &P::AVerDetallesInmuebleComparableExecute);
    AEliminarInmuebleComparable = NuevaAccion(this, QStringLiteral("Eliminar"), &P::AEliminarInmuebleComparableExecute);
    ABuscarSolicitante = NuevaAccion(this, QStringLiteral("(F7)"), &P::ABuscarSolicitanteExecute);
    ABuscarSolicitante->setShortcut(Qt::Key_F7);
    // Window context lets F7 work whichever control of the editor has the focus. Mostrar disables
    // the action in 'D', and with it the key.
    ABuscarSolicitante->setShortcutContext(Qt::WindowShortcut);
    ACargarUbicacion = NuevaAccion(this, QStringLiteral("Cargar ubicación"), &P::ACargarUbicacionExecute);
    AEliminarUbicacion = NuevaAccion(this, QStringLiteral("Eliminar ubicación"), &P::AEliminarUbicacionExecute);
    Escritura::Marcar({AAgregarInmuebleComparable, AModificarInmuebleComparable, AEliminarInmuebleComparable, ACargarUbicacion,
                       AEliminarUbicacion});
    AImprimirTasacion = NuevaAccion(this, QStringLiteral("Vista impresión"), &P::AImprimirTasacionExecute);
    ADescargarTasacion = NuevaAccion(this, QStringLiteral("Descargar tasación"), &P::ADescargarTasacionExecute);
    AEnviarTasacionPorMail = NuevaAccion(this, QStringLiteral("    Enviar por mail    "), &P::AEnviarTasacionPorMailExecute);
}

QWidget *TPaginaInmuebleTasacion::CrearSolicitante(QWidget *padre)
{
    auto *sol = new QWidget(padre);
    auto *fs = new QFormLayout(sol);
    DBMIdSolicitante = new QLineEdit(sol);
    TFFormBase::EnterComoTabNum(DBMIdSolicitante); // a person's code
    BBuscarSolicitante = BotonIcono(ABuscarSolicitante, sol);
    auto *h = new QHBoxLayout;
    h->addWidget(DBMIdSolicitante);
    h->addWidget(BBuscarSolicitante);
    h->addStretch(1);
    fs->addRow(QStringLiteral("Solicitante:"), h);
    LSolicitanteNombre = FilaPersona(fs, QStringLiteral("Nombre:"), sol);
    LSolicitanteDireccion = FilaPersona(fs, QStringLiteral("Dirección:"), sol);
    LSolicitanteTelefonos = FilaPersona(fs, QStringLiteral("Teléfonos:"), sol);
    LSolicitanteMail = FilaPersona(fs, QStringLiteral("Mail:"), sol);
    // editingFinished comes with Enter or when the box loses the focus, not from setText, so
    // filling the box from code does not start a second lookup.
    connect(DBMIdSolicitante, &QLineEdit::editingFinished, this, [this] { DBMIdSolicitanteExit(); });
    return sol;
}

QWidget *TPaginaInmuebleTasacion::CrearUbicacion(QWidget *padre)
{
    auto *ubi = new QWidget(padre);
    auto *vu = new QVBoxLayout(ubi);
    IUbicacionTasacion = new QLabel(QStringLiteral("Sin imagen de referencia"), ubi);
    IUbicacionTasacion->setAlignment(Qt::AlignCenter);
    // This minimum size is also the box that MostrarUbicacionTasacion scales the picture into;
    // changing it changes the size of the picture shown.
    IUbicacionTasacion->setMinimumSize(320, 220);
    IUbicacionTasacion->setFrameShape(QFrame::StyledPanel);
    BCargarUbicacion = BotonIcono(ACargarUbicacion, ubi);
    BEliminarUbicacion = BotonIcono(AEliminarUbicacion, ubi);
    auto *hu = new QHBoxLayout;
    hu->addWidget(BCargarUbicacion);
    hu->addWidget(BEliminarUbicacion);
    hu->addStretch(1);
    vu->addWidget(IUbicacionTasacion, 1);
    vu->addLayout(hu);
    return ubi;
}

QWidget *TPaginaInmuebleTasacion::CrearValores(QWidget *padre)
{
    auto *val = new QWidget(padre);
    auto *fv = new QFormLayout(val);
    EValorTasacion = new QLineEdit(val);
    EValorRapidoTasacion = new QLineEdit(val);
    // Amounts: digits and the agency's comma only.
    for (QLineEdit *e : {EValorTasacion, EValorRapidoTasacion}) {
        e->setMaxLength(18);
        TFFormBase::EnterComoTabDec(e);
    }
    CBMonedaTasacion = new QComboBox(val);
    DTPFechaTasacion = new QDateEdit(val);
    DTPFechaTasacion->setCalendarPopup(true);
    DBMObsTasacion = new TDBZupelMemo(val);
    LimitarTexto(DBMObsTasacion, InmuebleABM::LargoMaximoObsTasacion);
    fv->addRow(QStringLiteral("Valor de tasación:"), EValorTasacion);
    fv->addRow(QStringLiteral("Valor rápido venta:"), EValorRapidoTasacion);
    fv->addRow(QStringLiteral("Moneda de emisión:"), CBMonedaTasacion);
    fv->addRow(QStringLiteral("Fecha:"), DTPFechaTasacion);
    fv->addRow(QStringLiteral("Comentarios:"), DBMObsTasacion);
    // Ties an amount box to one field of the record, given as a pointer to member, so that both
    // amounts share the same handler.
    const auto importe = [this](QLineEdit *e, std::optional<Currency> TDatosInmueble::*campo) {
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
            Currency c;
            // The text is stored when it reads as an amount; otherwise the record keeps its
            // earlier value. Outside edit state nothing is assigned, which lets the page show a
            // property without changing it.
            if (m_dm->qInmueble->EnEdicion() && LeerImporte(e->text(), c)) m_dm->Asignar(campo, c);
        });
    };
    importe(EValorTasacion, &TDatosInmueble::valorTasacion);
    importe(EValorRapidoTasacion, &TDatosInmueble::valorRapidoTasacion);
    // With no currency chosen the index is -1 and currentData gives an invalid QVariant, which is
    // stored as null and not as id 0.
    connect(CBMonedaTasacion, &QComboBox::currentIndexChanged, this, [this] {
        const QVariant moneda = CBMonedaTasacion->currentData();
        if (m_dm->qInmueble->EnEdicion())
            m_dm->Asignar(&TDatosInmueble::idMonedaTasacion, moneda.isValid() ? std::optional<int>(moneda.toInt()) : std::nullopt);
    });
    connect(DTPFechaTasacion, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        if (m_dm->qInmueble->EnEdicion()) m_dm->Asignar(&TDatosInmueble::fechaTasacion, d);
    });
    return val;
}

QWidget *TPaginaInmuebleTasacion::CrearComparables()
{
    auto *comp = new QGroupBox(QStringLiteral("INMUEBLES COMPARABLES"), this);
    auto *hc = new QHBoxLayout(comp);
    DBSortGrid1 = Grilla(m_dm->qInmueblesComparables, comp);
    // A double click has one meaning per mode: view in 'D', modify otherwise. The two handlers
    // test the mode again, so the actions obey the same rule when triggered some other way.
    connect(DBSortGrid1, &QTableView::doubleClicked, this, [this] {
        if (Detalle()) AVerDetallesInmuebleComparableExecute();
        else AModificarInmuebleComparableExecute();
    });
    auto *bc = new QVBoxLayout;
    BAgregarComparable = BotonIcono(AAgregarInmuebleComparable, comp);
    BModificarComparable = BotonIcono(AModificarInmuebleComparable, comp);
    BEliminarComparable = BotonIcono(AEliminarInmuebleComparable, comp);
    for (QToolButton *b : {BAgregarComparable, BModificarComparable, BEliminarComparable}) bc->addWidget(b);
    bc->addStretch(1);
    hc->addWidget(DBSortGrid1, 1);
    hc->addLayout(bc);
    return comp;
}

// ------------------------------------------------------------ showing ----

void TPaginaInmuebleTasacion::Mostrar(QChar modo, bool limitada)
{
    TPaginaInmueble::Mostrar(modo, limitada);
    m_dm->qInmueblesComparables->SetColumnas(
        {{QStringLiteral("direccion"), QStringLiteral("Ubicación")},
         {QStringLiteral("valor"), QStringLiteral("Valor"), [](const QVariant &v) { return FormatearImporte(Currency::FromVariant(v), 2); }}});
    MostrarValores();
    const int solicitante = m_dm->Datos().idSolicitanteTasacion.value_or(0);
    DBMIdSolicitante->setText(solicitante > 0 ? QString::number(solicitante) : QString());
    // Reuses the handler of the code box to look the person up and fill the labels. The box must
    // already hold the code, since the handler reads it from there and not from the record.
    if (solicitante > 0) DBMIdSolicitanteExit();
    for (QToolButton *b : {BAgregarComparable, BModificarComparable, BEliminarComparable, BBuscarSolicitante, BCargarUbicacion, BEliminarUbicacion})
        b->setVisible(!Detalle());
    // Hiding the button would not be enough: the shortcut belongs to the action, so the action
    // itself is disabled.
    ABuscarSolicitante->setEnabled(!Detalle());
    DBMIdSolicitante->setReadOnly(Detalle());
    DBMObsTasacion->setReadOnly(Detalle());
    TBTasacion->setVisible(Detalle());
}

void TPaginaInmuebleTasacion::MostrarValores()
{
    const TDatosInmueble d = m_dm->Datos();
    // Both controls write to the record when they change. Without the blockers, clear() and the
    // first addItem, which moves the index from -1 to 0, would overwrite the stored currency with
    // the first of the list. The amount boxes need no blocker because setText does not emit
    // editingFinished.
    const QSignalBlocker b1(CBMonedaTasacion), b2(DTPFechaTasacion);
    CBMonedaTasacion->clear();
    if (DM) {
        DM->AbrirMonedas();
        // Column 1 of the currencies is the text shown and column 0 the id kept as item data,
        // which the change handler reads back.
        for (int i = 0; i < DM->qMonedas()->rowCount(); ++i)
            CBMonedaTasacion->addItem(DM->qMonedas()->index(i, 1).data().toString(), DM->qMonedas()->index(i, 0).data());
    }
    // A null currency is looked up as -1. When no item has that id, findData returns -1 and the
    // combo stays with nothing selected.
    CBMonedaTasacion->setCurrentIndex(CBMonedaTasacion->findData(d.idMonedaTasacion.value_or(-1)));
    const auto importe = [](const std::optional<Currency> &v) { return v ? FormatearImporte(*v, 2) : QString(); };
    EValorTasacion->setText(importe(d.valorTasacion));
    EValorRapidoTasacion->setText(importe(d.valorRapidoTasacion));
    // A QDateEdit cannot be blank, so a property without an appraisal date shows today. The signal
    // is blocked here, so showing it does not write that date to the record.
    DTPFechaTasacion->setDate(d.fechaTasacion.isValid() ? d.fechaTasacion : QDate::currentDate());
    DBMObsTasacion->SetCampo(m_dm->qInmueble, QStringLiteral("obsTasacion"));
}

void TPaginaInmuebleTasacion::MostrarSolicitante(const std::optional<TPersona> &p)
{
    MostrarPersona({{LSolicitanteNombre, &TPersona::Nombre},
                    {LSolicitanteDireccion, &TPersona::Direccion},
                    {LSolicitanteTelefonos, &TPersona::Telefonos},
                    {LSolicitanteMail, &TPersona::email}},
                   p);
}

QString TPaginaInmuebleTasacion::MailSolicitante() const
{
    // The label holds Puntos when there is no mail to show. That filler is turned into an empty
    // string so it cannot be taken for an address.
    return LSolicitanteMail->text() == Puntos ? QString() : LSolicitanteMail->text();
}

// ------------------------------------------------------------ applicant ----

void TPaginaInmuebleTasacion::ABuscarSolicitanteExecute()
{
    if (Detalle()) return;
    const std::optional<TPersona> p = ElegirPersona(QStringLiteral("Buscar Solicitante"));
    // Closing the search without a choice keeps the current applicant, in the record and on the
    // page.
    if (!p) return;
    m_dm->SetSolicitanteTasacion(p->idPersona);
    DBMIdSolicitante->setText(QString::number(p->idPersona));
    MostrarSolicitante(p);
}

void TPaginaInmuebleTasacion::DBMIdSolicitanteExit()
{
    const QString id = DBMIdSolicitante->text().trimmed();
    if (id.isEmpty()) return;
    // Text that is not a number becomes 0 in toInt and goes through the same lookup. The search
    // title is passed only when the applicant can be changed.
    const std::optional<TPersona> p = BuscarPersona(id.toInt(), Detalle() ? QString() : QStringLiteral("Buscar Solicitante"));
    if (!p) {
        DBMIdSolicitante->clear();
        MostrarSolicitante(std::nullopt);
        return;
    }
    m_dm->SetSolicitanteTasacion(p->idPersona);
    // The box is rewritten with the id of the person found, which may differ from the text typed:
    // 007 is looked up as 7.
    DBMIdSolicitante->setText(QString::number(p->idPersona));
    MostrarSolicitante(p);
}

// ------------------------------------------------------------- location ----

void TPaginaInmuebleTasacion::MostrarUbicacionTasacion()
{
    // Empties the label before loading, so the picture of another property cannot remain if this
    // one has none or its file cannot be read.
    IUbicacionTasacion->setPixmap(QPixmap());
    IUbicacionTasacion->setText(QString());
    const QString ruta = m_dm->Datos().rutaUbicacionTasacion;
    const QImage imagen = ruta.isEmpty() ? QImage() : FichaInmueble::CargarImagen(ruta, m_dm->Codigo());
    if (imagen.isNull()) {
        IUbicacionTasacion->setText(QStringLiteral("Sin imágen de ubicación"));
        return;
    }
    // Scales to the label's minimum size and not its current one, so the result does not depend on
    // the window. The proportions are kept: a picture of 1600 x 1200 becomes 293 x 220, as the
    // height is what limits it.
    IUbicacionTasacion->setPixmap(
        QPixmap::fromImage(imagen.scaled(IUbicacionTasacion->minimumSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TPaginaInmuebleTasacion::ACargarUbicacionExecute()
{
    const QString archivo = Mensajes::ElegirArchivo(IServicioMensajes::TTipo::AbrirArchivo, QStringLiteral("Cargar ubicación"), QString(),
                                                    QStringLiteral("Imagenes JPG (*.jpg);;Imagenes JPEG (*.jpeg)"));
    if (archivo.isEmpty()) return;
    try {
        const QImage imagen(archivo);
        // Thrown to reach the catch below, so an unreadable file and a failed save are reported in
        // the same way.
        if (imagen.isNull()) throw EZupel(QStringLiteral("No se pudo cargar la imagen: : ") + archivo);
        // The copy goes to the property's own folder under the chosen file's name, passed through
        // ParteSegura before it becomes part of a path.
        const QString destino = QDir(ImagenesInmueble::CarpetaDeInmueble(m_dm->Codigo()))
                                    .filePath(ImagenesInmueble::ParteSegura(ImagenesInmueble::NombreDeArchivo(archivo)));
        ImagenesInmueble::GuardarReducida(imagen, destino);
        // The path is assigned after the copy is written. If saving throws, the record still
        // points to the previous picture.
        m_dm->Asignar(&TDatosInmueble::rutaUbicacionTasacion, QDir::toNativeSeparators(destino));
        MostrarUbicacionTasacion();
    } catch (const EZupel &e) {
        // The prefix is added just to messages that lack it; the one thrown above already starts
        // with it and would otherwise show it twice.
        Mensajes::Error(e.Mensaje().startsWith(QStringLiteral("No se pudo cargar la imagen")) ? e.Mensaje()
                                                                                              : QStringLiteral("No se pudo cargar la imagen: : ") + e.Mensaje());
    }
}

void TPaginaInmuebleTasacion::AEliminarUbicacionExecute()
{
    // Empties the path in the record and leaves the image file where it is. The redraw then finds
    // no path and shows the "no picture" text.
    m_dm->Asignar(&TDatosInmueble::rutaUbicacionTasacion, QString());
    MostrarUbicacionTasacion();
}

// ---------------------------------------------------------- comparables ----

void TPaginaInmuebleTasacion::EditarComparable(QChar modo)
{
    TFilasEnCache *c = m_dm->qInmueblesComparables;
    // Row -1 means a new comparable, for the dialog's empty values as well as for Escribir below.
    // In the other modes the grid's row number is used directly as the cache's row number.
    const int fila = modo == u'A' ? -1 : DBSortGrid1->currentIndex().row();
    // With no row selected the current index is invalid and its row is -1, so modify and view do
    // nothing.
    if (modo != u'A' && (fila < 0 || fila >= c->Filas())) return;
    TFInmuebleComparableABM d(this);
    d.Inicializar(modo, fila < 0 ? QVariantMap() : c->Fila(fila), m_dm->Codigo());
    // In 'D' nothing is written back, even if the dialog is accepted.
    if (d.exec() != QDialog::Accepted || modo == u'D') return;
    InmuebleComparableABM::Escribir(*c, fila, d.Valores());
}

void TPaginaInmuebleTasacion::AAgregarInmuebleComparableExecute()
{
    // A comparable cannot be added until the property has a type; the user is told and the dialog
    // does not open.
    if (!m_dm->Datos().idTipoInmueble) {
        TFFormBase::MensajeInformacion(InmuebleABM::SinTipo);
        return;
    }
    EditarComparable(u'A');
}

void TPaginaInmuebleTasacion::AModificarInmuebleComparableExecute()
{
    if (!Detalle()) EditarComparable(u'M');
}

void TPaginaInmuebleTasacion::AVerDetallesInmuebleComparableExecute()
{
    if (Detalle()) EditarComparable(u'D');
}

void TPaginaInmuebleTasacion::AEliminarInmuebleComparableExecute()
{
    // The row is checked before asking, so the question does not appear with nothing selected.
    const int fila = DBSortGrid1->currentIndex().row();
    if (fila < 0 || fila >= m_dm->qInmueblesComparables->Filas()) return;
    if (Mensajes::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la el inmueble comparable seleccionado ?")))
        m_dm->qInmueblesComparables->Eliminar(fila);
}

// ------------------------------------------------------------ documents ----

void TPaginaInmuebleTasacion::AImprimirTasacionExecute() { m_documento(TAccionDocumento::Vista); }
// The three handlers differ only in the output they ask for. The callback is called without a
// test, and an empty std::function would throw, so the constructor needs a real one.
void TPaginaInmuebleTasacion::ADescargarTasacionExecute() { m_documento(TAccionDocumento::Pdf); }
void TPaginaInmuebleTasacion::AEnviarTasacionPorMailExecute() { m_documento(TAccionDocumento::Mail); }
