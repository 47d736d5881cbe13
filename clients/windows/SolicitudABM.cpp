/*
 * Edits one client request together with its attribute values and follow-ups. Inicializar loads
 * the row into m_fila and the child rows into Atributos and Seguimientos, and CargarDatos copies
 * the row to the controls. The sub-dialogs change only those two row sets, while Fila() rebuilds
 * the request row from the controls whenever it is needed. AAceptarExecute validates that row and
 * passes it with both sets to Reglas::Guardar in a single call. Detail mode reuses the same window
 * with its inputs locked and a toolbar to print, mail or ask for modification. Inicializar must
 * run before exec().
 */
#include "clients/windows/SolicitudABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Fallos.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "clients/rules/SolicitudABM.h"
#include "clients/windows/CampoPersona.h"
#include "clients/windows/ElegirInmueble.h"
#include "clients/windows/ImpresionSolicitudes.h"
#include "clients/windows/PersonaABM.h"
#include "clients/windows/SeguimientoDeSolicitudABM.h"
#include "db/Consulta.h"
#include "session/Globales.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Impresion.h"
#include "widgets/VistaPrevia.h"
#include "widgets/ZupelFloatEdit.h"
#include "clients/windows/AtributoDinamicoABM.h"
#include "windows/SendMail.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = SolicitudABM;

namespace {
// A lookup list: its own first rows, then the query's (id, text).
QToolButton *Boton(const QString &texto, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setText(texto);
    return b;
}

QTableView *Grilla(TFilasEnCache &modelo, QWidget *padre)
{
    // The view gets the address of the model, not a copy, so the model has to outlive its use by
    // the grid. Both models passed here are members of the window.
    return NuevaVistaDeLectura(padre, &modelo);
}
}

TFSolicitudABM::TFSolicitudABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FSolicitudABM"));
    AAceptar->setText(QStringLiteral("Guardar"));
    // Both row sets are configured before the grids are built on them and before Inicializar loads
    // any rows.
    Reglas::ConfigurarAtributos(Atributos);
    Reglas::ConfigurarSeguimientos(Seguimientos);
    auto *raiz = new QVBoxLayout(Cuerpo());

    auto *cabecera = new QFormLayout;
    DTPFecha = new QDateEdit(Cuerpo());
    DTPFecha->setCalendarPopup(true);
    cabecera->addRow(QStringLiteral("Fecha:"), DTPFecha);
    auto *solicitante = new QHBoxLayout;
    CampoSolicitante = new TCampoPersona(Cuerpo());
    CampoSolicitante->SetTitulo(QStringLiteral("Buscar Solicitante"));
    CampoSolicitante->SetTipoPersona(QStringLiteral("ALL"));
    CampoSolicitante->SetAtajo(QKeySequence(Qt::Key_F4));
    BAgregarSolicitante = Boton(QStringLiteral("Agregar"), Cuerpo());
    BModificarSolicitante = Boton(QStringLiteral("Modificar"), Cuerpo());
    connect(BAgregarSolicitante, &QToolButton::clicked, this, [this] { AAgregarSolicitanteExecute(); });
    connect(BModificarSolicitante, &QToolButton::clicked, this, [this] { AModificarSolicitanteExecute(); });
    solicitante->addWidget(CampoSolicitante, 1);
    solicitante->addWidget(BAgregarSolicitante);
    solicitante->addWidget(BModificarSolicitante);
    cabecera->addRow(QStringLiteral("Solicitante"), solicitante);
    raiz->addLayout(cabecera);

    PCCaracteristicas = new QTabWidget(Cuerpo());
    auto *generales = new QWidget;
    auto *g = new QFormLayout(generales);
    DBMLCBTipo = new QComboBox(generales);
    DBMLCBTipo2 = new QComboBox(generales);
    DBMLCBTipo3 = new QComboBox(generales);
    CBPais = new QComboBox(generales);
    CBProvincia = new QComboBox(generales);
    CBLocalidad = new QComboBox(generales);
    CBOperacion = new QComboBox(generales);
    CBMoneda = new QComboBox(generales);
    EDormitorios = new QSpinBox(generales);
    // QSpinBox clamps to this range, so the count that Fila() reads back is between 0 and 99.
    EDormitorios->setRange(0, 99);
    // Each type list says which choice it holds.
    const auto conNota = [generales](QComboBox *c, const QString &nota) {
        auto *w = new QWidget(generales);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(c, 1);
        h->addWidget(new QLabel(nota, w));
        return w;
    };
    g->addRow(QStringLiteral("Tipo Inmueble:"), conNota(DBMLCBTipo, QStringLiteral("( Inmueble solicitado )")));
    g->addRow(QStringLiteral("Tipo alternativo:"), conNota(DBMLCBTipo2, QStringLiteral("( Primer alternativa )")));
    g->addRow(QStringLiteral("Tipo alternativo:"), conNota(DBMLCBTipo3, QStringLiteral("( Segunda alternativa )")));
    g->addRow(QStringLiteral("País:"), CBPais);
    g->addRow(QStringLiteral("Provincia:"), CBProvincia);
    g->addRow(QStringLiteral("Localidad:"), CBLocalidad);
    g->addRow(QStringLiteral("Operación:"), CBOperacion);
    g->addRow(QStringLiteral("Dormitorios:"), EDormitorios);
    CBRangoDePrecios = new QCheckBox(QStringLiteral("Indicar rango de precios"), generales);
    g->addRow(CBRangoDePrecios);
    GBRangoDePrecios = new QGroupBox(QStringLiteral("Rango de precios"), generales);
    auto *rango = new QFormLayout(GBRangoDePrecios);
    MFEPrecioDesde = new TZupelFloatEdit(GBRangoDePrecios);
    MFEPrecioHasta = new TZupelFloatEdit(GBRangoDePrecios);
    rango->addRow(QStringLiteral("Desde :"), MFEPrecioDesde);
    rango->addRow(QStringLiteral("Hasta :"), MFEPrecioHasta);
    rango->addRow(QStringLiteral("Moneda:"), CBMoneda);
    // Starts hidden to match the unticked box, since toggled reports changes only. Later the group
    // follows the box, also when CargarDatos ticks it from code.
    GBRangoDePrecios->hide();
    g->addRow(GBRangoDePrecios);
    connect(CBRangoDePrecios, &QCheckBox::toggled, GBRangoDePrecios, &QWidget::setVisible);
    // Tab order matters: the pages are general 0, details 1, attributes 2 and follow-ups 3.
    // ModoDetalle locks page 0 and MostrarSeguimientos opens page 3 by number, so inserting or
    // moving a tab means changing both.
    PCCaracteristicas->addTab(generales, QStringLiteral("Características generales"));
    MObs = new QPlainTextEdit;
    LimitarTexto(MObs, QStringLiteral("SL_Solicitudes"), QStringLiteral("obs"));
    PCCaracteristicas->addTab(MObs, QStringLiteral("Detalles del pedido"));
    // "Que cuente con" is never shown: the wanted features keep the values
    // the request already has.

    auto pagina = [this](TFilasEnCache &modelo, QTableView *&grilla, const QString &leyenda, std::initializer_list<QToolButton *> botones) {
        // Builds one grid page: optional caption, grid, then a row of buttons. The grid pointer is
        // taken by reference and set here, so GAtributos and GSeguimientos are usable only after
        // their page has been built.
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        if (!leyenda.isEmpty()) l->addWidget(new QLabel(leyenda, w));
        grilla = Grilla(modelo, w);
        l->addWidget(grilla, 1);
        auto *b = new QHBoxLayout;
        for (QToolButton *x : botones) {
            x->setParent(w);
            b->addWidget(x);
        }
        b->addStretch(1);
        l->addLayout(b);
        return w;
    };
    // The page buttons start without a parent because their page does not exist yet; the helper
    // above gives them one when it places them.
    BAgregarAtributo = Boton(QStringLiteral("Agregar"), nullptr);
    BEliminarAtributo = Boton(QStringLiteral("Eliminar"), nullptr);
    PCCaracteristicas->addTab(pagina(Atributos, GAtributos, {}, {BAgregarAtributo, BEliminarAtributo}),
                              QStringLiteral("Características especiales"));
    BAgregarSeguimiento = Boton(QStringLiteral("Agregar"), nullptr);
    BEliminarSeguimiento = Boton(QStringLiteral("Eliminar"), nullptr);
    BModificarSeguimiento = Boton(QStringLiteral("Modificar"), nullptr);
    PCCaracteristicas->addTab(pagina(Seguimientos, GSeguimientos, QStringLiteral("Detalle su interacción con el solicitante"),
                                     {BAgregarSeguimiento, BEliminarSeguimiento, BModificarSeguimiento}),
                              QStringLiteral("Seguimientos"));
    for (QToolButton *b : {BAgregarSolicitante, BModificarSolicitante, BAgregarAtributo, BEliminarAtributo, BAgregarSeguimiento,
                           BEliminarSeguimiento, BModificarSeguimiento})
        Escritura::Marcar(b);
    connect(BAgregarAtributo, &QToolButton::clicked, this, [this] { AAgregarAtributoExecute(); });
    connect(BEliminarAtributo, &QToolButton::clicked, this, [this] { AEliminarAtributoExecute(); });
    connect(BAgregarSeguimiento, &QToolButton::clicked, this, [this] { AAgregarSeguimientoExecute(); });
    connect(BModificarSeguimiento, &QToolButton::clicked, this, [this] { AModificarSeguimientoExecute(); });
    connect(BEliminarSeguimiento, &QToolButton::clicked, this, [this] { AEliminarSeguimientoExecute(); });
    // Double click stays connected in all modes, so in detail mode, where the follow-up buttons
    // are hidden, it is still the way to open a follow-up.
    connect(GSeguimientos, &QTableView::doubleClicked, this, [this] { AVerDetalleSeguimientoExecute(); });
    raiz->addWidget(PCCaracteristicas, 1);

    auto *pie = new QHBoxLayout;
    CBActiva = new QCheckBox(QStringLiteral("Solicitud ACTIVA"), Cuerpo());
    BBuscarInmuebles = Boton(QStringLiteral("Buscar inmuebles con coincidencias"), Cuerpo());
    connect(BBuscarInmuebles, &QToolButton::clicked, this, [this] { ABuscarInmueblesExecute(); });
    pie->addWidget(CBActiva);
    pie->addStretch(1);
    pie->addWidget(BBuscarInmuebles);
    raiz->addLayout(pie);

    // This toolbar is built for all modes but stays hidden until ModoDetalle shows it in place of
    // the usual buttons.
    TBDetalle = new QToolBar(Cuerpo());
    AModificar = TBDetalle->addAction(QStringLiteral("Modificar"));
    Escritura::Marcar(AModificar);
    AImprimir = TBDetalle->addAction(QStringLiteral("Imprimir"));
    AEnviarMail = TBDetalle->addAction(QStringLiteral("Enviarle Mail"));
    CBImprimirSeguimientos = new QCheckBox(QStringLiteral("Imprimir Seguimientos"), TBDetalle);
    CBImprimirSeguimientos->setChecked(true);
    TBDetalle->addWidget(new QLabel(QStringLiteral(" Opciones Impresión: "), TBDetalle));
    TBDetalle->addWidget(CBImprimirSeguimientos);
    connect(TBDetalle->addAction(QStringLiteral("Cerrar")), &QAction::triggered, this, &QDialog::reject);
    // Closes with 4, which differs from QDialog's Rejected (0) and Accepted (1), so the caller can
    // tell that modification was asked for. The window does not change mode itself.
    connect(AModificar, &QAction::triggered, this, [this] { done(mrRetry); });
    connect(AImprimir, &QAction::triggered, this, [this] { AImprimirExecute(); });
    connect(AEnviarMail, &QAction::triggered, this, [this] { AEnviarMailExecute(); });
    TBDetalle->hide();
    raiz->addWidget(TBDetalle);

    // The activated signal fires only when the user picks an entry, not on setCurrentIndex.
    // Refilling the lists therefore cannot call back into LlenarListas, but code that selects a
    // country or province has to call it itself, as CargarDatos does.
    connect(CBPais, &QComboBox::activated, this, [this] { LlenarListas(); });
    connect(CBProvincia, &QComboBox::activated, this, [this] { LlenarListas(); });
    resize(760, 560);
}

// Selects the entry whose data is the given id and falls back to row 0 when there is none. For
// example, a type id 57 that is no longer listed makes findData return -1, so the first row, "SIN
// DEFINIR", is selected. Fila() then reads that row's own id, -1 or -2, instead of 57.
void TFSolicitudABM::Seleccionar(QComboBox *c, const QVariant &id)
{
    const int i = c->findData(id.isNull() ? QVariant() : QVariant(id.toInt()));
    c->setCurrentIndex(i >= 0 ? i : 0);
}

// The lookups with their own first rows; provinces follow the country and
// localities the province.
void TFSolicitudABM::LlenarListas()
{
    // CargarDatos runs this method again after choosing the country and again after choosing the
    // province, so a refill has to keep what is already selected.
    constexpr auto conservar = TEleccionCombo::Conservar;
    // The lists that depend on no other are loaded once. The type list doubles as the flag,
    // because its own first row keeps it from being empty after the first call.
    if (DBMLCBTipo->count() == 0) {
        const TOpciones tipos = Catalogos::TiposDeInmuebles();
        LlenarCombo(DBMLCBTipo, tipos, {{-1, QStringLiteral(" -- SIN DEFINIR --")}}, conservar);
        // The two alternative types use -2 for their undefined row while the main type uses -1.
        // These ids reach the saved row through Fila(), so they are not interchangeable.
        LlenarCombo(DBMLCBTipo2, tipos, {{-2, QStringLiteral(" -- SIN DEFINIR --")}}, conservar);
        LlenarCombo(DBMLCBTipo3, tipos, {{-2, QStringLiteral(" -- SIN DEFINIR --")}}, conservar);
        LlenarCombo(CBPais, Catalogos::Paises(), {{-1, QStringLiteral(" -- TODOS LOS PAISES -- ")}}, conservar);
        LlenarCombo(CBOperacion, Catalogos::Operaciones(),
                    {{-1, QStringLiteral(" -- TODAS LAS OPERACIONES -- ")}, {-2, QStringLiteral(" -- Venta  Y Pre Venta -- ")}}, conservar);
        LlenarCombo(CBMoneda, Catalogos::Monedas(), {{-1, QStringLiteral(" -- TODAS -- ")}}, conservar);
    }
    LlenarCombo(CBProvincia, Catalogos::Provincias(CBPais->currentData().toInt()), {{-1, QStringLiteral(" -- TODAS LAS PROVINCIAS -- ")}},
                conservar);
    LlenarCombo(CBLocalidad, Catalogos::Localidades(CBProvincia->currentData().toInt()),
                {{-1, QStringLiteral(" -- TODAS LAS LOCALIDADES -- ")}}, conservar);
}

void TFSolicitudABM::Inicializar(QChar modo, int idSolicitud)
{
    m_modo = modo;
    m_id = idSolicitud;
    SetTitulo(Reglas::Titulo(modo));
    setWindowTitle(Titulo());
    // The lists come first because CargarDatos can select only entries that are already loaded.
    LlenarListas();
    try {
        m_fila = modo == u'A' ? Reglas::FilaNueva() : Reglas::CargarFila(idSolicitud);
        // A new request has no stored children, so both sets stay empty as built.
        if (modo != u'A') {
            Reglas::CargarAtributos(Atributos, idSolicitud);
            Reglas::CargarSeguimientos(Seguimientos, idSolicitud);
        }
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        m_fila = Reglas::FilaNueva();
    }
    CargarDatos();
    // Locking comes last, after the controls have received their values.
    if (modo == u'D') ModoDetalle();
}

void TFSolicitudABM::CargarDatos()
{
    // The keys of m_fila are lower case, so names are lowered before the lookup: "idPais" reads
    // "idpais". Fila() writes with the same conversion. A missing key gives an invalid QVariant,
    // which reads as 0, false or empty text.
    const auto v = [this](const char *c) { return m_fila.value(QString::fromLatin1(c).toLower()); };
    // A missing or invalid date becomes today.
    DTPFecha->setDate(v("fecha").toDate().isValid() ? v("fecha").toDate() : QDate::currentDate());
    if (v("idSolicitante").toInt() > 0) CampoSolicitante->SetIdPersona(v("idSolicitante").toInt());
    Seleccionar(DBMLCBTipo, v("idTipoInmueble"));
    Seleccionar(DBMLCBTipo2, v("idTipoInmueble2"));
    Seleccionar(DBMLCBTipo3, v("idTipoInmueble3"));
    // Country, province and locality are chosen strictly in this order, with a refill after each
    // of the first two. Selecting a province before its country's list is loaded could miss it and
    // fall back to row 0, and the locality would then be looked up under the wrong province.
    Seleccionar(CBPais, v("idPais"));
    LlenarListas();
    Seleccionar(CBProvincia, v("idProvincia"));
    LlenarListas();
    Seleccionar(CBLocalidad, v("idLocalidad"));
    Seleccionar(CBOperacion, v("idOperacion"));
    Seleccionar(CBMoneda, v("idMoneda"));
    EDormitorios->setValue(v("cantDormitorios").toInt());
    // Ticking the box also shows the price group, through the toggled connection made in the
    // constructor.
    CBRangoDePrecios->setChecked(v("rangoDePrecios").toBool());
    MFEPrecioDesde->SetValue(Currency::FromVariant(v("precioDesde")).ToDouble());
    MFEPrecioHasta->SetValue(Currency::FromVariant(v("precioHasta")).ToDouble());
    MObs->setPlainText(v("obs").toString());
    CBActiva->setChecked(v("activa").toBool());
}

// Works in one direction: nothing here unlocks the window again, and "Modificar" leaves by closing
// it. Only the general page is disabled as a whole, so the grids on the other pages can still be
// scrolled and their rows selected.
void TFSolicitudABM::ModoDetalle()
{
    TBBotones->hide();
    BBuscarInmuebles->hide();
    PCCaracteristicas->widget(0)->setEnabled(false);
    CampoSolicitante->setEnabled(false);
    BAgregarSolicitante->hide();
    BModificarSolicitante->hide();
    DTPFecha->setEnabled(false);
    for (QToolButton *b : {BAgregarAtributo, BEliminarAtributo, BAgregarSeguimiento, BEliminarSeguimiento, BModificarSeguimiento}) b->hide();
    TBDetalle->show();
    CBActiva->setEnabled(false);
    // Read-only instead of disabled, so a long text can still be scrolled and copied.
    MObs->setReadOnly(true);
}

// Page 3 is the follow-ups tab, by the order of the addTab calls in the constructor.
void TFSolicitudABM::MostrarSeguimientos() { PCCaracteristicas->setCurrentIndex(3); }

void TFSolicitudABM::showEvent(QShowEvent *e)
{
    TFDialogoBaseMDI::showEvent(e);
    // The flag is cleared before anything opens, so a later show event, such as the one after
    // hiding the window, does not start another follow-up.
    if (!m_nuevoSeguimiento) return;
    m_nuevoSeguimiento = false; // the first activation only
    MostrarSeguimientos();
    // The call is queued so that this handler returns and the window finishes showing before the
    // modal follow-up dialog starts its own event loop. With this window as the context object,
    // the call is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { AAgregarSeguimientoExecute(); }, Qt::QueuedConnection);
}

QVariantMap TFSolicitudABM::Fila() const
{
    // Starts from the loaded row and overwrites only the columns that have a control. The others,
    // such as the wanted features that are not shown, keep their values when the request is saved.
    QVariantMap f = m_fila;
    const auto poner = [&f](const char *c, const QVariant &x) { f[QString::fromLatin1(c).toLower()] = x; };
    poner("idSolicitud", m_id);
    poner("fecha", DTPFecha->date());
    // With no person chosen the column is null, not 0 or a negative id.
    poner("idSolicitante", CampoSolicitante->IdPersona() > 0 ? QVariant(CampoSolicitante->IdPersona()) : QVariant());
    poner("idTipoInmueble", DBMLCBTipo->currentData());
    poner("idTipoInmueble2", DBMLCBTipo2->currentData());
    poner("idTipoInmueble3", DBMLCBTipo3->currentData());
    poner("idPais", CBPais->currentData());
    poner("idProvincia", CBProvincia->currentData());
    poner("idLocalidad", CBLocalidad->currentData());
    poner("idOperacion", CBOperacion->currentData());
    poner("idMoneda", CBMoneda->currentData());
    poner("cantDormitorios", EDormitorios->value());
    // The amounts are kept as typed whether or not the range applies.
    poner("rangoDePrecios", CBRangoDePrecios->isChecked());
    // An amount the field rejects becomes a default Currency here, without a message, because this
    // method also serves the property search. AAceptarExecute is where a rejected amount stops the
    // save.
    const auto importe = [](const TZupelFloatEdit *e) { return e->MotivoRechazo().isEmpty() ? e->Importe() : Currency(); };
    poner("precioDesde", importe(MFEPrecioDesde).ToVariant());
    poner("precioHasta", importe(MFEPrecioHasta).ToVariant());
    poner("obs", MObs->toPlainText());
    poner("activa", CBActiva->isChecked());
    return f;
}

// Passes three gates in order: the rules on the row, the text of the prices and the save itself. A
// failure at any of them shows a message and leaves the window open with its data.
void TFSolicitudABM::AAceptarExecute()
{
    const QVariantMap fila = Fila();
    if (MostrarErrores(Reglas::Validar(fila))) return;
    // Checked apart from the rules because Fila() has already replaced a rejected amount with a
    // default, so the row no longer shows the problem. It applies even with the range box
    // unticked, since the amounts are kept anyway. The first bad price, "Desde" before "Hasta",
    // ends the check.
    for (const TZupelFloatEdit *e : {MFEPrecioDesde, MFEPrecioHasta})
        if (const QString motivo = e->MotivoRechazo(); !motivo.isEmpty()) {
            MostrarErrores({QStringLiteral("- El precio ingresado no es un importe válido: ") + motivo});
            return;
        }
    try {
        // Guardar returns the request's id, and keeping it lets the caller read it through
        // IdSolicitud() after a new request is accepted. If it throws, m_id keeps its earlier
        // value and both row sets are still here for another try.
        m_id = Reglas::Guardar(m_modo, fila, Atributos, Seguimientos);
    } catch (const EZupel &e) {
        return MensajeAdvertencia(FalloDeOperacion(e));
    }
    accept();
}

void TFSolicitudABM::AAgregarSolicitanteExecute()
{
    // The question comes before the person editor opens, so answering no creates nothing.
    if (!Confirmar(QStringLiteral("Se aseguró que la persona no esté ya cargada en su agenda?"))) return;
    TFPersonaABM d(this);
    d.Inicializar(u'A', -1, QStringLiteral("Solicitante"));
    // The person just created becomes the applicant; cancelling keeps whoever was selected.
    if (d.exec() == QDialog::Accepted) CampoSolicitante->SetIdPersona(d.GetIdPersona());
}

void TFSolicitudABM::AModificarSolicitanteExecute()
{
    if (CampoSolicitante->IdPersona() <= 0) return MensajeInformacion(QStringLiteral("No seleccionó ningún Solicitante."));
    TFPersonaABM d(this);
    d.Inicializar(u'M', CampoSolicitante->IdPersona(), QStringLiteral("Solicitante"));
    // Sets the id the field already has, so that it takes up the person's edited data.
    if (d.exec() == QDialog::Accepted) CampoSolicitante->SetIdPersona(CampoSolicitante->IdPersona());
}

void TFSolicitudABM::AAgregarAtributoExecute()
{
    TFAtributoDinamicoDeSolicitudABM d(this);
    // The dialog is not run if its own setup returns false.
    if (!d.Inicializar(u'A') || d.exec() != QDialog::Accepted) return;
    // The row the request keeps: the value's stored columns and its captions.
    const TValorAtributoDinamico &v = d.GetAtributo();
    // The stored columns come first and the captions are added on top. AImprimirExecute later
    // reads "descAtributo", "Valor" and "descValor" from these rows, so the key names must stay in
    // step.
    QVariantMap fila = v.ValoresParaGuardar();
    fila.insert(QStringLiteral("idAtributoDinamico"), v.AtributoDinamico.idAtributoDinamico);
    fila.insert(QStringLiteral("descAtributo"), v.AtributoDinamico.descAtributo);
    fila.insert(QStringLiteral("Valor"), v.GetValorComoTexto());
    fila.insert(QStringLiteral("descValor"), v.descValor);
    // For a new request this is still the id given to Inicializar, because the final one is known
    // only when Guardar returns.
    fila.insert(QStringLiteral("idSolicitud"), m_id);
    Atributos.Agregar(fila);
}

void TFSolicitudABM::AEliminarAtributoExecute()
{
    // With no current cell row() is -1, and the range check turns that into no action. The removal
    // affects only the set in memory until the request is saved.
    const int f = GAtributos->currentIndex().row();
    if (f >= 0 && f < Atributos.Filas()) Atributos.Eliminar(f);
}

// Gives the current row of the follow-ups grid, or -1 when there is none, and its callers do
// nothing on a negative result. With three follow-ups the valid results are 0 to 2.
int TFSolicitudABM::FilaSeguimiento() const
{
    const int f = GSeguimientos->currentIndex().row();
    return f >= 0 && f < Seguimientos.Filas() ? f : -1;
}

void TFSolicitudABM::AAgregarSeguimientoExecute(const QString &codigoInmueble)
{
    TFSeguimientoDeSolicitudABM d(this);
    d.Inicializar(u'A');
    // The code is set after Inicializar because that call sets the search the field uses, which
    // for 'A' is limited by state. ABuscarInmueblesExecute passes a code; the button and the
    // queued first follow-up pass none.
    if (!codigoInmueble.isEmpty()) d.SetCodigoInmueble(codigoInmueble);
    if (d.exec() != QDialog::Accepted) return;
    QVariantMap fila = SeguimientoDeSolicitudABM::Fila(d.Seguimiento());
    // The request id is added here because the follow-up dialog does not know which request it
    // belongs to.
    fila.insert(QStringLiteral("idSolicitud"), m_id);
    Seguimientos.Agregar(fila);
}

void TFSolicitudABM::AModificarSeguimientoExecute()
{
    const int f = FilaSeguimiento();
    if (f < 0) return;
    TFSeguimientoDeSolicitudABM d(this);
    d.Inicializar(u'M', Seguimientos.Fila(f));
    // The row number taken before exec() still holds afterwards, since the modal dialog keeps the
    // user from changing the grid meanwhile. Cancelling leaves the row as it was.
    if (d.exec() == QDialog::Accepted) Seguimientos.Modificar(f, SeguimientoDeSolicitudABM::Fila(d.Seguimiento()));
}

void TFSolicitudABM::AEliminarSeguimientoExecute()
{
    const int f = FilaSeguimiento();
    // The row is tested first, so the question is not asked when nothing is selected.
    if (f < 0 || !Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR el seguimiento seleccionado ?"))) return;
    Seguimientos.Eliminar(f);
}

void TFSolicitudABM::AVerDetalleSeguimientoExecute()
{
    const int f = FilaSeguimiento();
    if (f < 0) return;
    TFSeguimientoDeSolicitudABM d(this);
    d.Inicializar(u'D', Seguimientos.Fila(f));
    // The result of exec() is ignored because a follow-up opened in mode 'D' has nothing to bring
    // back.
    d.exec();
}

void TFSolicitudABM::ABuscarInmueblesExecute()
{
    // The criteria come from the controls as they stand, through Fila(), so changes not yet saved
    // count in the search.
    const TInmuebleElegido e = ElegirInmueble::Elegir(this, Reglas::GetCriteriosBusqueda(Fila()));
    // An id of 0 or less means no property was chosen, and the question is then skipped. On yes,
    // the follow-up dialog opens with the property's code filled in and can still be cancelled.
    if (e.id <= 0 || !Confirmar(QStringLiteral("¿ Desea crear un seguimiento para el inmueble seleccionado ?"))) return;
    AAgregarSeguimientoExecute(e.codigo);
}

void TFSolicitudABM::AImprimirExecute()
{
    // Gathers the displayed texts, not ids, so the print shows what the window shows, including
    // first rows such as "TODAS LAS PROVINCIAS". Follow-ups are not copied: only the request id
    // and the option to print them are passed.
    TDatosImpresionSolicitud d;
    d.idSolicitud = m_id;
    d.imprimirSeguimientos = CBImprimirSeguimientos->isChecked();
    d.fecha = DTPFecha->date();
    d.nombre = CampoSolicitante->LNombre->text();
    d.direccion = CampoSolicitante->LDireccion->text();
    d.telefonos = CampoSolicitante->LTelefonos->text();
    d.email = CampoSolicitante->Persona().email;
    d.tipo = DBMLCBTipo->currentText();
    d.pais = CBPais->currentText();
    d.operacion = CBOperacion->currentText();
    d.localidad = CBLocalidad->currentText();
    d.provincia = CBProvincia->currentText();
    // Taken from the loaded row because the wanted features have no controls to read.
    d.cuentaCon = Reglas::TextoCaracteristicas(m_fila);
    // Each attribute becomes one line of text. For example, "Superficie", "80" and "m2" give
    // "Superficie: 80 m2"; an empty last part leaves just the trailing space.
    for (int i = 0; i < Atributos.Filas(); ++i)
        d.atributos << Atributos.Valor(i, QStringLiteral("descAtributo")).toString() + QStringLiteral(": ")
                           + Atributos.Valor(i, QStringLiteral("Valor")).toString() + QStringLiteral(" ")
                           + Atributos.Valor(i, QStringLiteral("descValor")).toString();
    // Both the preparation and the preview run inside the wrapper, so an error in either is
    // handled there.
    Impresion::ConAvisoDeError([&] { Impresion::VistaPrevia(ImpresionSolicitudes::Solicitud(d)->Preparar(), this); });
}

void TFSolicitudABM::AEnviarMailExecute()
{
    TFSendMail m(this);
    m.setWindowTitle(QStringLiteral("Nuevo mensaje"));
    m.Inicializar(CampoSolicitante->Persona().email, Reglas::AsuntoMail(), Reglas::CuerpoMail(CampoSolicitante->Persona().Nombre));
    // Success is reported only when the mail dialog ends as accepted; closing it otherwise shows
    // nothing here.
    if (m.exec() == QDialog::Accepted) MensajeInformacion(QStringLiteral("Se envió correctamente el mail a la persona."));
}

// Turns the enum into the mode letter by position: 0 gives 'A', 1 gives 'M' and 2 gives 'D'. The
// order of the enum's values must match the string, and a new value needs its own letter, since
// index 3 would read the terminating null.
void TFSolicitudABM::Inicializar(TModoSolicitudABM modo, int idSolicitud)
{
    static constexpr char16_t letras[] = u"AMD";
    Inicializar(QChar(letras[int(modo)]), idSolicitud);
}
