/*
 * Builds the property editor and runs one session of it: the constructor creates the widgets,
 * Inicializar opens a record and binds it, and Abrir turns the way the dialog closed into an
 * answer. The data module made in the constructor is the shared state: the type, the pages and the
 * map boxes work on its row, and the header's date joins it on accept. The mode letter and the
 * limited flag decide what can be edited. Inicializar must run before exec, because until then no
 * record is open and nothing is bound.
 */
#include "clients/windows/InmuebleABM.h"
#include "base/Configuracion.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "base/Funciones.h"
#include "clients/rules/InmuebleABM.h"
#include "clients/windows/ImagenABM.h"
#include "clients/windows/PaginaInmuebleAtributos.h"
#include "clients/windows/PaginaInmuebleEventos.h"
#include "clients/windows/PaginaInmuebleGastos.h"
#include "clients/windows/PaginaInmuebleInternet.h"
#include "clients/windows/PaginaInmuebleOperaciones.h"
#include "clients/windows/PaginaInmueblePrivados.h"
#include "clients/windows/PaginaInmueblePublicos.h"
#include "clients/windows/PaginaInmuebleTasacion.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "widgets/Escritorio.h"
#include "widgets/Escritura.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "windows/RegistroVentanas.h"
#include "clients/windows/BuscarSolicitudes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = InmuebleABM;

TFInmuebleABM::TFInmuebleABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    // Comes first because the header and the pages receive this pointer as they are built. The
    // dialog owns it, so it lasts as long as they do.
    m_dm = new TDM_Inmuebles(this);
    // Must precede the pages and the bars: the map panel puts two of these actions on buttons, and
    // CrearBarraDetalle adds others to its toolbars.
    CrearAcciones();
    connect(AAyuda, &QAction::triggered, this, [this] { MostrarAyuda(QStringLiteral("INM01")); });
    TBAyuda->setVisible(true);
    QLayout *cabecera = CrearCabecera();
    CrearPaginas();
    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->addLayout(cabecera);
    raiz->addWidget(PCInmueble, 1);
    CrearBarraDetalle();
    resize(820, 620);
}

TFInmuebleABM::~TFInmuebleABM() = default;

void TFInmuebleABM::CrearAcciones()
{
    using E = TFInmuebleABM;
    AModificarInmueble = NuevaAccion(this, QStringLiteral("Modificar"), &E::AModificarInmuebleExecute);
    AImprimir = NuevaAccion(this, QStringLiteral("Imprimir"), &E::AImprimirExecute);
    AVerMapa = NuevaAccion(this, QStringLiteral("ver x coordenadas "), &E::AVerMapaExecute);
    AVerMapaUbicacion = NuevaAccion(this, QStringLiteral("ver por dirección"), &E::AVerMapaUbicacionExecute);
    AVerFichaWeb = NuevaAccion(this, QStringLiteral("Ver ficha Web"), &E::AVerFichaWebExecute);
    ABuscarSolicitudes = NuevaAccion(this, QStringLiteral("Chequear solicitudes"), &E::ABuscarSolicitudesExecute);
    AGuardarComoPDF = NuevaAccion(this, QStringLiteral("Guardar"), &E::AGuardarComoPDFExecute);
    AEnviarPorMail = NuevaAccion(this, QStringLiteral("Enviar por mail"), &E::AEnviarPorMailExecute);
    Escritura::Marcar(AModificarInmueble);
    Escritura::NoEscribe(AGuardarComoPDF); // the sheet as a PDF file
}

// Type, code, entry date and the state.
QLayout *TFInmuebleABM::CrearCabecera()
{
    auto *cabecera = new QHBoxLayout;
    DBLCBTipo = new TDBZupelLookupComboBox(Cuerpo());
    DBLCBTipo->SetPermiteNulo(false);
    DBLCBTipo->SetLista(m_dm->qTipos, 0, 1);
    LCodigo = new QLabel(Cuerpo());
    DTPFechaIngreso = new QDateEdit(Cuerpo());
    DTPFechaIngreso->setCalendarPopup(true);
    PEstado = new QLabel(Cuerpo());
    cabecera->addWidget(new QLabel(QStringLiteral("Tipo:"), Cuerpo()));
    cabecera->addWidget(DBLCBTipo, 1);
    cabecera->addWidget(new QLabel(QStringLiteral("CÓDIGO:"), Cuerpo()));
    cabecera->addWidget(LCodigo);
    cabecera->addWidget(new QLabel(QStringLiteral("Fecha Ingreso:"), Cuerpo()));
    cabecera->addWidget(DTPFechaIngreso);
    cabecera->addWidget(PEstado);
    // A new property takes a fresh code each time its type changes. Binding the combo in
    // Inicializar may also change its value, so m_reabriendo mutes the handler meanwhile; in the
    // other modes the stored code stays.
    connect(DBLCBTipo, &TDBZupelLookupComboBox::ValorCambiado, this, [this] {
        if (!m_reabriendo && m_modo == u'A') AGenerarCodigoExecute();
    });
    return cabecera;
}

// The order of the addTab calls must match TSolapa, whose values serve as tab indexes in
// setTabVisible, SetSolapaActiva and the currentChanged handler. For example Imagenes is 5, so the
// images must be the sixth tab added; a page inserted in between needs its enumerator in the same
// place.
void TFInmuebleABM::CrearPaginas()
{
    PCInmueble = new QTabWidget(Cuerpo());
    PPublicos = new TPaginaInmueblePublicos(m_dm, PCInmueble);
    PCInmueble->addTab(PPublicos, QStringLiteral("Datos Públicos"));
    PPrivados = new TPaginaInmueblePrivados(m_dm, PCInmueble);
    PCInmueble->addTab(PPrivados, QStringLiteral("Datos Privados"));
    // The persons of the private data are sought from anywhere in the editor.
    addActions({PPrivados->ABuscarDerivador, PPrivados->ABuscarColega});
    POperaciones = new TPaginaInmuebleOperaciones(m_dm, PCInmueble);
    PCInmueble->addTab(POperaciones, QStringLiteral("Operaciones"));
    PGastos = new TPaginaInmuebleGastos(m_dm, PCInmueble);
    PCInmueble->addTab(PGastos, QStringLiteral("Gastos Fijos"));
    PAtributos = new TPaginaInmuebleAtributos(m_dm, PCInmueble);
    PCInmueble->addTab(PAtributos, QStringLiteral("Atributos Dinámicos"));
    // The code is asked for through a function because no property is open yet at this point, and
    // in an addition it changes with the type.
    PC_Imagenes = new TSolapaImagenes(m_dm, [this] { return m_dm->Codigo(); }, PCInmueble);
    PCInmueble->addTab(PC_Imagenes, QStringLiteral("Imágenes"));
    // Needs PC_Imagenes, whose map panel it fills, and PPublicos, whose map picture it connects.
    CrearServicioMapa();
    connect(PCInmueble, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == Imagenes) PC_Imagenes->MostrarImagenActual();
    });
    PInternet = new TPaginaInmuebleInternet(m_dm, PCInmueble);
    PCInmueble->addTab(PInternet, QStringLiteral("Internet"));
    PEventos = new TPaginaInmuebleEventos(m_dm, PCInmueble);
    PCInmueble->addTab(PEventos, QStringLiteral("Eventos"));
    // The page starts its own documents through this callback, which fixes the first argument to
    // true, the appraisal.
    PTasacion = new TPaginaInmuebleTasacion(m_dm, [this](TAccionDocumento a) { Documento(true, a); }, PCInmueble);
    addAction(PTasacion->ABuscarSolicitante);
    PCInmueble->addTab(PTasacion, QStringLiteral("Tasación"));
    // Runs after the last addTab, as it wraps the tabs it finds, and before the tabs are hidden,
    // as a tab removed and inserted again comes back visible.
    HacerDesplazables();
    PCInmueble->setTabVisible(Tasacion, ParametrosEmpresa.verTasacionInmueble);
    PCInmueble->setTabVisible(Atributos, ParametrosEmpresa.verAtributosDinamicos);
}

// Every page scrolls inside the editor, so it fits a 1366x768 screen with
// accept and cancel in reach, whatever page is the tallest.
void TFInmuebleABM::HacerDesplazables()
{
    // Removing and inserting tabs moves the current index. Without the blocker each move onto the
    // images tab would run the currentChanged handler while the editor is still being built.
    const QSignalBlocker quieto(PCInmueble);
    for (int i = 0; i < PCInmueble->count(); ++i) {
        QWidget *pagina = PCInmueble->widget(i);
        const QString titulo = PCInmueble->tabText(i);
        auto *desplazable = new QScrollArea;
        desplazable->setWidgetResizable(true);
        desplazable->setFrameShape(QFrame::NoFrame);
        // removeTab does not delete the page; setWidget then hands it to the scroll area, which
        // goes back at the same index. From here on PCInmueble->widget(i) is a QScrollArea, so
        // pages must be reached through their members.
        PCInmueble->removeTab(i);
        desplazable->setWidget(pagina);
        PCInmueble->insertTab(i, desplazable, titulo);
    }
    PCInmueble->setCurrentIndex(0);
}

// The coordinates and the map links under the map picture of the images.
void TFInmuebleABM::CrearServicioMapa()
{
    QWidget *panel = PC_Imagenes->PMapaServicio;
    auto *mapa = new QHBoxLayout(panel);
    ELatitud = new QLineEdit(panel);
    ELongitud = new QLineEdit(panel);
    for (QLineEdit *e : {ELatitud, ELongitud}) e->setMaxLength(20); // a coordinate, with its decimals
    using C = std::optional<double> TDatosInmueble::*;
    // Each tuple ties a box to the member of TDatosInmueble it writes, so both coordinates share
    // one handler.
    for (auto [e, campo, texto] : {std::tuple{ELatitud, C(&TDatosInmueble::latitud), "Latitud:"},
                                   std::tuple{ELongitud, C(&TDatosInmueble::longitud), "Longitud:"}}) {
        mapa->addWidget(new QLabel(QString::fromUtf8(texto), panel));
        mapa->addWidget(e);
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] {
            QString t = e->text().trimmed();
            t.replace(u',', u'.');
            bool ok = false;
            const double v = t.toDouble(&ok);
            m_dm->Asignar(campo, t.isEmpty() || !ok ? std::nullopt : std::optional<double>(v));
            if (!t.isEmpty() && !ok) e->clear();
        });
    }
    for (QAction *a : {AVerMapa, AVerMapaUbicacion}) {
        auto *b = new QToolButton(panel);
        b->setDefaultAction(a);
        mapa->addWidget(b);
    }
    IMapa = TPaginaInmueble::ImagenMapa(QStringLiteral("IMapa"), panel);
    mapa->addWidget(IMapa);
    // Both pictures go through the action, so they behave exactly as its button does.
    for (TEtiquetaEnlace *i : {IMapa, PPublicos->IMapaUbicacion})
        connect(i, &TEtiquetaEnlace::Clic, this, [this] { AVerMapaUbicacion->trigger(); });
    mapa->addStretch();
}

void TFInmuebleABM::CrearBarraDetalle()
{
    TBDetalle = new QToolBar(this);
    TBDetalle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    TBDetalle->addAction(AImprimir);
    TBDetalle->addAction(AGuardarComoPDF);
    TBDetalle->addAction(AEnviarPorMail);
    TBDetalle->addAction(AVerFichaWeb);
    TBDetalle->addAction(AModificarInmueble);
    TBDetalle->addAction(ACerrar);
    LayoutRaiz()->addWidget(TBDetalle, 0, Qt::AlignRight);
    // Hidden from the start; BloquearDetalle swaps it with TBBotones in mode 'D'.
    TBDetalle->hide();
    // The agent checks who is waiting for a property like this one from the
    // bar in use: beside accept and cancel, or beside the detail buttons.
    TBBotones->insertAction(AAceptar, ABuscarSolicitudes);
    TBDetalle->insertAction(AImprimir, ABuscarSolicitudes);
    // The same action sits in both bars, so one call shows or hides it in both.
    ABuscarSolicitudes->setVisible(ParametrosEmpresa.BuscarSolicitudesAltaInmueble);
    AImprimir->setVisible(RegistroVentanas::Registrada(QStringLiteral("TFImpresionInmueble")));
    // QAction::isVisible gives the action's own property, not whether it is on screen, so the
    // answer is right although the bar is hidden.
    AGuardarComoPDF->setVisible(AImprimir->isVisible());
    AEnviarPorMail->setVisible(AImprimir->isVisible());
    AModificarInmueble->setEnabled(!Sesion::ModoLectura);
}

// The images tab is not in this list, so the loops in Inicializar do not reach it; Mostrar sets
// its read-only state separately.
QList<TPaginaInmueble *> TFInmuebleABM::Paginas() const
{
    return {PPublicos, PPrivados, POperaciones, PGastos, PAtributos, PInternet, PEventos, PTasacion};
}

// -------------------------------------------------------------- opening ----

void TFInmuebleABM::Inicializar(QChar modo, int idInmueble)
{
    // The record is opened before anything is bound, so the EZupel raised for a property of
    // another company leaves before any widget is tied to a row.
    m_modo = modo;
    m_idInmueble = idInmueble;
    if (modo == u'A') m_dm->NuevoInmueble();
    else m_dm->AbrirInmueble(idInmueble);
    // Held until the lists are open and the fields bound; otherwise a value arriving in the type
    // combo during an addition would generate a code as if the user had chosen it.
    m_reabriendo = true;
    PPublicos->AbrirListas();
    PPrivados->AbrirListas();
    DBLCBTipo->SetCampo(m_dm->qInmueble, QStringLiteral("idTipoInmueble"));
    for (TPaginaInmueble *p : Paginas()) p->Enlazar();
    m_reabriendo = false;
    SetTitulo(Reglas::Titulo(modo));
    // Depends on the state of the row just opened, so it cannot be worked out earlier; the pages
    // receive it in their Mostrar.
    m_limitada = Reglas::ModificacionLimitada(modo, m_dm->Datos().idEstado);
    Mostrar();
    for (TPaginaInmueble *p : Paginas()) p->Mostrar(modo, m_limitada);
    // The locks come after the pages' Mostrar, so an editor enabled there still ends up read-only
    // or disabled.
    if (modo == u'D') BloquearDetalle();
    if (m_limitada) BloquearLimitada();
}

void TFInmuebleABM::Mostrar()
{
    const TDatosInmueble d = m_dm->Datos();
    // A row without an entry date shows today, and FechasAlRegistro writes whatever the box shows
    // on accept.
    DTPFechaIngreso->setDate(d.fechaIngreso.isValid() ? d.fechaIngreso : QDate::currentDate());
    PEstado->setVisible(m_modo != u'A');
    // The code is derived from the type, so the type is fixed once the property exists.
    DBLCBTipo->setEnabled(m_modo == u'A');
    PCInmueble->setTabVisible(Eventos, m_modo != u'A');
    // In an addition the code label is left alone here: AGenerarCodigoExecute fills it when a type
    // is chosen.
    if (m_modo != u'A') {
        m_codigo = d.codigo;
        LCodigo->setText(m_codigo);
        PEstado->setText(d.descEstado);
    }
    PC_Imagenes->SoloLectura(m_modo == u'D');
    // Shown in the user's locale with up to 15 significant digits, so -34.6037 may read
    // "-34,6037"; the boxes' handler accepts either separator. A null coordinate leaves the box
    // blank instead of showing 0.
    for (auto [e, v] : {std::pair{ELatitud, d.latitud}, std::pair{ELongitud, d.longitud}})
        e->setText(v ? QLocale().toString(*v, 'g', 15) : QString());
    // The link appears only when viewing a published property in the available state; a null state
    // is compared as 0.
    AVerFichaWeb->setVisible(m_modo == u'D' && d.publicarEnWeb && d.idEstado.value_or(0) == Sesion::EstadosInmueble.Disponible);
}

// findChildren searches the whole tree, so it also reaches the pages inside their scroll areas,
// but only widgets that exist by now. Text boxes become read-only so their text can still be
// selected and copied; combos and check boxes have no such state and are disabled.
void TFInmuebleABM::BloquearDetalle()
{
    for (auto *e : findChildren<QLineEdit *>()) e->setReadOnly(true);
    for (auto *m : findChildren<QPlainTextEdit *>()) m->setReadOnly(true);
    for (auto *c : findChildren<QComboBox *>()) c->setEnabled(false);
    for (auto *c : findChildren<QCheckBox *>()) c->setEnabled(false);
    for (auto *d : findChildren<QDateEdit *>()) d->setEnabled(false);
    TBBotones->hide();
    TBDetalle->show();
    if (m_dm->Datos().idEstado.value_or(1) != Sesion::EstadosInmueble.Disponible)
        PEstado->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
}

// Only marks the limitation in the title and the state label; the pages apply it to their own
// editors.
void TFInmuebleABM::BloquearLimitada()
{
    SetTitulo(Titulo() + Reglas::Limitada);
    PEstado->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
}

void TFInmuebleABM::MostrarBotonesOperaciones(bool mostrar) { POperaciones->MostrarBotones(mostrar); }

void TFInmuebleABM::SetSolapaActiva(int indice) { PCInmueble->setCurrentIndex(indice); }

// Keeps m_codigo, the row and the label equal. With no type chosen the code becomes empty in all
// three, and the public page is then told to show its details again.
void TFInmuebleABM::AGenerarCodigoExecute()
{
    const std::optional<int> tipo = m_dm->Datos().idTipoInmueble;
    m_codigo = tipo ? TDM_Inmuebles::SiguienteCodigo(*tipo) : QString();
    m_dm->Asignar(&TDatosInmueble::codigo, m_codigo);
    LCodigo->setText(m_codigo);
    PPublicos->MostrarDetalles();
}

// ----------------------------------------------------------------- save ----

void TFInmuebleABM::FechasAlRegistro()
{
    // Takes a copy of the row, changes its dates and writes the whole copy back. An edit reaching
    // the row between the two calls would be overwritten, so pending editor text must be flushed
    // first.
    TDatosInmueble d = m_dm->Datos();
    d.fechaIngreso = DTPFechaIngreso->date();
    PPrivados->LeerFechas(d);
    // Only an addition gets today as its appraisal date; a change leaves a blank one blank.
    if (!d.fechaTasacion.isValid() && m_modo == u'A') d.fechaTasacion = QDate::currentDate();
    m_dm->SetDatos(d);
}

void TFInmuebleABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute(); // the focused editor's text reaches the row
    FechasAlRegistro();
    // Kept for GetDireccion, which callers can read once the dialog has closed.
    m_direccion = m_dm->Datos().direccion.trimmed();
    // A true result means there were errors to show: the dialog stays open and nothing has been
    // saved.
    if (MostrarErrores(Reglas::Validar(m_modo, m_dm->qInmueble->Valores()))) return;
    try {
        // A caught exception leaves m_idInmueble as it was and returns before accept, so the
        // user's edits remain on screen.
        m_idInmueble = m_dm->Guardar(m_modo);
    } catch (const EValidacion &e) { // refused by a check, nothing written: the user corrects it here
        MostrarErrores(e.Lineas());
        return;
    } catch (const EZupel &e) {
        Mensajes::ListaErrores(Reglas::ErrorAlGrabar(e.Mensaje()));
        return;
    } catch (const std::exception &e) {
        Mensajes::ListaErrores(Reglas::ErrorAlGrabar(QString::fromLocal8Bit(e.what())));
        return;
    }
    // Read again after the save, so the label and GetCodigo give the code the data module now
    // holds.
    m_codigo = m_dm->Codigo();
    LCodigo->setText(m_codigo);
    // The property is already saved at this point, so missing images and the lack of operations
    // below are warnings and do not stop accept.
    if (const QStringList faltan = m_dm->ImagenesNoGuardadas(); !faltan.isEmpty())
        Mensajes::Advertencia(QStringLiteral("El inmueble se guardó, pero no se pudieron guardar estas imágenes:\n") + faltan.join(u'\n'));
    if (m_dm->qOperaciones->Filas() == 0) Mensajes::Advertencia(Reglas::AdvertenciaSinOperaciones().join(u'\n'));
    accept();
}

void TFInmuebleABM::AModificarInmuebleExecute()
{
    // Closes with 4, which Abrir reports as modificar = true; this dialog does not change its own
    // mode.
    if (!Sesion::ModoLectura) done(mrRetry);
}

void TFInmuebleABM::ABuscarSolicitudesExecute()
{
    // The criteria come from the data module and not from a saved record, so a property still
    // being entered can be checked. Without a result the user gets the SinTipo message.
    const std::optional<TFiltrosInmuebles> criterios = Reglas::CriteriosSolicitudes(*m_dm);
    if (!criterios) {
        MensajeInformacion(Reglas::SinTipo);
        return;
    }
    TFBuscarSolicitudes::Abrir(this, {*criterios, m_dm->Datos().codigo});
}

// ------------------------------------------------------------------ map ----

namespace {
// The map links need the map service of the settings.
bool HayServicioDeMapas()
{
    if (!Config::UrlMapas().trimmed().isEmpty()) return true;
    Mensajes::Informacion(Fabricante::NoConfigurado(QStringLiteral("el servicio de mapas"), QStringLiteral("UrlMapas")));
    return false;
}

// An absent coordinate becomes an invalid QVariant and not 0, since 0 is a real latitude and
// longitude.
QVariant Variante(const std::optional<double> &v) { return v ? QVariant(*v) : QVariant(); }
}

void TFInmuebleABM::AVerMapaExecute()
{
    if (!HayServicioDeMapas()) return;
    // Uses the coordinates in the row, which the boxes update when their editing finishes.
    const TDatosInmueble d = m_dm->Datos();
    const QUrl url = Reglas::UrlMapaCoordenadas(Variante(d.latitud), Variante(d.longitud));
    if (!url.isValid()) {
        Mensajes::Informacion(Reglas::SinCoordenadas);
        return;
    }
    Escritorio::AbrirUrl(url);
}

void TFInmuebleABM::AVerMapaUbicacionExecute()
{
    if (!HayServicioDeMapas()) return;
    // Takes the texts on screen, so an address not yet saved can be looked up and the places go by
    // name instead of id.
    const QUrl url = Reglas::UrlMapaDireccion(PPublicos->DBEDireccion->text(), PPublicos->DBLCPais->currentText(),
                                              PPublicos->DBLCProvincia->currentText(), PPublicos->DBLCLocalidad->currentText());
    if (url.isValid()) Escritorio::AbrirUrl(url);
}

void TFInmuebleABM::AVerFichaWebExecute()
{
    const QUrl url = Reglas::UrlFichaWeb(m_dm->IdInmueble());
    if (url.isValid()) Escritorio::AbrirUrl(url);
}

void TFInmuebleABM::Inicializar(TModoInmuebleABM modo, int idInmueble)
{
    // The enumerator's value is the index into the letters: 0 gives 'A', 1 'M', 2 'D' and 3 'C'.
    // Reordering TModoInmuebleABM without this string would open the wrong mode.
    static constexpr char16_t letras[] = u"AMDC";
    Inicializar(QChar(letras[int(modo)]), idInmueble);
}

std::optional<TRespuestaInmuebleABM> TFInmuebleABM::Abrir(QWidget *padre, const TInicioInmuebleABM &inicio)
{
    TFInmuebleABM d(padre);
    d.Inicializar(inicio.modo, inicio.idInmueble);
    if (inicio.operaciones) d.MostrarBotonesOperaciones(*inicio.operaciones);
    if (inicio.solapa) d.SetSolapaActiva(*inicio.solapa);
    const int r = d.exec();
    // mrRetry is 4, apart from QDialog's 0 and 1, so it is tested before the check that turns
    // everything but Accepted into no answer.
    if (r == TFInmuebleABM::mrRetry) return TRespuestaInmuebleABM{.modificar = true};
    if (r != QDialog::Accepted) return std::nullopt;
    // The id and the code are copied into the answer while the dialog, which owns the data module,
    // still exists.
    return TRespuestaInmuebleABM{false, d.Dm()->IdInmueble(), d.GetCodigo()};
}
