#include "clients/windows/InmuebleABM.h"
#include "widgets/Escritura.h"
#include "clients/windows/ImagenABM.h"
#include "widgets/Escritorio.h"
#include "base/Error.h"
#include "base/Configuracion.h"
#include "base/Fabricante.h"
#include "base/Funciones.h"
#include "clients/rules/Inmueble.h"
#include "clients/rules/InmuebleABM.h"
#include "clients/windows/AtributoDinamicoABM.h"
#include "clients/windows/BuscarPersona.h"
#include "clients/windows/GastoFijoDeInmuebleABM.h"
#include "clients/windows/OperacionInmuebleABM.h"
#include "clients/windows/PersonaABM.h"
#include "clients/windows/PublicacionInmuebleABM.h"
#include "db/DM.h"
#include "db/FilasEnCache.h"
#include "db/Registro.h"
#include "session/FuncionesSesion.h"
#include "session/Globales.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelControles.h"
#include "windows/AgregarUbicacion.h"
#include "windows/RegistroVentanas.h"
#include "clients/windows/RegistroClientes.h"
#include <QCheckBox>
#include <algorithm>
#include <QDateEdit>
#include <QDesktopServices>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlQueryModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Reglas = InmuebleABM;

namespace {
const QString Puntos = QStringLiteral(".......................................................");

QToolButton *Boton(QAction *a, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QWidget *EnFila(QWidget *padre, const QList<QWidget *> &controles)
{
    auto *w = new QWidget(padre);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : controles) h->addWidget(c);
    h->addStretch(1);
    return w;
}

// The map picture: a click opens the map service searching the address.
TEtiquetaEnlace *ImagenMapa(const QString &nombre, QWidget *padre)
{
    auto *i = new TEtiquetaEnlace(QString(), padre);
    i->setObjectName(nombre);
    const QPixmap globo(QStringLiteral(":/iconos/applications-internet.png"));
    if (globo.isNull()) i->setText(QStringLiteral("Ver en el mapa"));
    else i->setPixmap(globo.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    i->setToolTip(QStringLiteral("Ver en el mapa"));
    return i;
}

// The fields of the details pages: caption, column, kind ('n' number, 't'
// text, 'c' check box, 'l' fixed list).
struct TCampo {
    const char *titulo;
    const char *campo;
    char tipo;                     // '-' leaves its place in the row empty
    const char *sufijo = nullptr;  // the unit after the box
};

TListaFija ListaDe(const QString &campo)
{
    static const QHash<QString, TListaFija> listas = {
        {"tipoCocina", TListaFija::TipoCocina},           {"tipoLiving", TListaFija::TipoLiving},
        {"tipoEstacionamiento", TListaFija::TiposEstacionamiento}, {"tipoQuincho", TListaFija::TipoQuincho},
        {"tipoAgua", TListaFija::TipoAgua},               {"tipoCalefaccion", TListaFija::TipoCalefaccion},
        {"tipoSistFrio", TListaFija::TipoSistFrio},       {"tipoPosicion", TListaFija::TipoPosicion},
        {"tipoAptitud", TListaFija::TipoAptitud},         {"tipoEstado", TListaFija::TipoEstado},
        {"tipoNegocio", TListaFija::TipoNegocio},         {"tipoVendedor", TListaFija::TipoVendedor}};
    return listas.value(campo);
}

QAbstractItemModel *ModeloLista(TListaFija lista, QObject *padre)
{
    auto *m = new QStandardItemModel(padre);
    for (const TOpcionFija &o : TDM::ListaFija(lista))
        m->appendRow({new QStandardItem(QString::number(o.idTipo)), new QStandardItem(o.descripcion)});
    for (int r = 0; r < m->rowCount(); ++r) m->item(r, 0)->setData(m->item(r, 0)->text().toInt(), Qt::DisplayRole);
    return m;
}
}

TFInmuebleABM::TFInmuebleABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    m_dm = new TDM_Inmuebles(this);
    auto accion = [this](const QString &texto, void (TFInmuebleABM::*metodo)()) {
        auto *a = new QAction(texto, this);
        connect(a, &QAction::triggered, this, [this, metodo] { (this->*metodo)(); });
        return a;
    };
    ANuevoPais = accion(QStringLiteral("+"), &TFInmuebleABM::ANuevoPaisExecute);
    ANuevaProvincia = accion(QStringLiteral("+"), &TFInmuebleABM::ANuevaProvinciaExecute);
    ANuevaLocalidad = accion(QStringLiteral("+"), &TFInmuebleABM::ANuevaLocalidadExecute);
    ANuevoBarrio = accion(QStringLiteral("+"), &TFInmuebleABM::ANuevoBarrioExecute);
    ABuscarPropietario = accion(QStringLiteral("Buscar "), &TFInmuebleABM::ABuscarPropietarioExecute);
    AAgregarPropietario = accion(QStringLiteral("Agregar"), &TFInmuebleABM::AAgregarPropietarioExecute);
    AModificarPropietario = accion(QStringLiteral("Modificar"), &TFInmuebleABM::AModificarPropietarioExecute);
    ABuscarDerivador = accion(QStringLiteral("(F5)"), &TFInmuebleABM::ABuscarDerivadorExecute);
    ABuscarColega = accion(QStringLiteral("(F6)"), &TFInmuebleABM::ABuscarColegaExecute);
    ABuscarDerivador->setShortcut(Qt::Key_F5);
    ABuscarColega->setShortcut(Qt::Key_F6);
    for (QAction *a : {ABuscarDerivador, ABuscarColega}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    AAgregarOperacion = accion(QStringLiteral("Agregar"), &TFInmuebleABM::AAgregarOperacionExecute);
    AModificarOperacion = accion(QStringLiteral("Modificar"), &TFInmuebleABM::AModificarOperacionExecute);
    AEliminarOperacion = accion(QStringLiteral("Eliminar"), &TFInmuebleABM::AEliminarOperacionExecute);
    AVerDetalleOperacionInmueble = accion(QStringLiteral("ver detalle operación"), &TFInmuebleABM::AVerDetalleOperacionInmuebleExecute);
    AAgregarGastoFijo = accion(QStringLiteral("Agregar"), &TFInmuebleABM::AAgregarGastoFijoExecute);
    AModificarGastoFijo = accion(QStringLiteral("Modificar"), &TFInmuebleABM::AModificarGastoFijoExecute);
    AEliminarGastoFijo = accion(QStringLiteral("Eliminar"), &TFInmuebleABM::AEliminarGastoFijoExecute);
    AVerDetallesGasto = accion(QStringLiteral("ver detalle gasto"), &TFInmuebleABM::AVerDetallesGastoExecute);
    AAgregarAtributoDinamico = accion(QStringLiteral("Agregar"), &TFInmuebleABM::AAgregarAtributoDinamicoExecute);
    AModificarAtributoDinamico = accion(QStringLiteral("Modificar"), &TFInmuebleABM::AModificarAtributoDinamicoExecute);
    AEliminarAtributoDinamico = accion(QStringLiteral("Eliminar"), &TFInmuebleABM::AEliminarAtributoDinamicoExecute);
    AAgregarPublicacion = accion(QStringLiteral("Agregar"), &TFInmuebleABM::AAgregarPublicacionExecute);
    AEliminarPublicacion = accion(QStringLiteral("Eliminar"), &TFInmuebleABM::AEliminarPublicacionExecute);
    AIrAlaPublicacion = accion(QStringLiteral("Ir a la publicación"), &TFInmuebleABM::AIrAlaPublicacionExecute);
    AModificarInmueble = accion(QStringLiteral("Modificar"), &TFInmuebleABM::AModificarInmuebleExecute);
    AImprimir = accion(QStringLiteral("Imprimir"), &TFInmuebleABM::AImprimirExecute);
    AVerMapa = accion(QStringLiteral("ver x coordenadas "), &TFInmuebleABM::AVerMapaExecute);
    AVerMapaUbicacion = accion(QStringLiteral("ver por dirección"), &TFInmuebleABM::AVerMapaUbicacionExecute);
    AVerFichaWeb = accion(QStringLiteral("Ver ficha Web"), &TFInmuebleABM::AVerFichaWebExecute);
    ABuscarSolicitudes = accion(QStringLiteral("Chequear solicitudes"), &TFInmuebleABM::ABuscarSolicitudesExecute);
    Escritura::Marcar({ANuevoPais, ANuevaProvincia, ANuevaLocalidad, ANuevoBarrio, AAgregarPropietario, AModificarPropietario,
                       AAgregarOperacion, AModificarOperacion, AEliminarOperacion, AAgregarGastoFijo, AModificarGastoFijo,
                       AEliminarGastoFijo, AAgregarAtributoDinamico, AModificarAtributoDinamico, AEliminarAtributoDinamico,
                       AAgregarPublicacion, AEliminarPublicacion, AModificarInmueble});
    connect(AAyuda, &QAction::triggered, this, [this] { MostrarAyuda(QStringLiteral("INM01")); });
    TBAyuda->setVisible(true);

    // Header: type, code, entry date and the state.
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
    connect(DBLCBTipo, &TDBZupelLookupComboBox::ValorCambiado, this, [this] {
        if (!m_reabriendo && m_modo == u'A') AGenerarCodigoExecute();
    });

    PCInmueble = new QTabWidget(Cuerpo());
    PCInmueble->addTab(CrearPublicos(), QStringLiteral("Datos Públicos"));
    PCInmueble->addTab(CrearPrivados(), QStringLiteral("Datos Privados"));
    PCInmueble->addTab(CrearOperaciones(), QStringLiteral("Operaciones"));
    PCInmueble->addTab(CrearGastos(), QStringLiteral("Gastos Fijos"));
    PCInmueble->addTab(CrearAtributos(), QStringLiteral("Atributos Dinámicos"));
    PC_Imagenes = new TSolapaImagenes(m_dm, [this] { return m_dm->Codigo(); }, PCInmueble);
    PCInmueble->addTab(PC_Imagenes, QStringLiteral("Imágenes"));
    {
        auto *mapa = new QHBoxLayout(PC_Imagenes->PMapaServicio);
        ELatitud = new QLineEdit(PC_Imagenes->PMapaServicio);
        ELongitud = new QLineEdit(PC_Imagenes->PMapaServicio);
        for (auto [e, campo, texto] : {std::tuple{ELatitud, "latitud", "Latitud:"}, std::tuple{ELongitud, "longitud", "Longitud:"}}) {
            mapa->addWidget(new QLabel(QString::fromUtf8(texto), PC_Imagenes->PMapaServicio));
            mapa->addWidget(e);
            const QString c = QString::fromLatin1(campo);
            connect(e, &QLineEdit::editingFinished, this, [this, e, c] {
                QString t = e->text().trimmed();
                t.replace(u',', u'.');
                bool ok = false;
                const double v = t.toDouble(&ok);
                m_dm->qInmueble->SetValor(c, t.isEmpty() || !ok ? QVariant() : QVariant(v));
                if (!t.isEmpty() && !ok) e->clear();
            });
        }
        for (QAction *a : {AVerMapa, AVerMapaUbicacion}) {
            auto *b = new QToolButton(PC_Imagenes->PMapaServicio);
            b->setDefaultAction(a);
            mapa->addWidget(b);
        }
        IMapa = ImagenMapa(QStringLiteral("IMapa"), PC_Imagenes->PMapaServicio);
        mapa->addWidget(IMapa);
        for (TEtiquetaEnlace *i : {IMapa, IMapaUbicacion})
            connect(i, &TEtiquetaEnlace::Clic, this, [this] { AVerMapaUbicacion->trigger(); });
        mapa->addStretch();
    }
    connect(PCInmueble, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == Imagenes) PC_Imagenes->MostrarImagenActual();
    });
    PCInmueble->addTab(CrearInternet(), QStringLiteral("Internet"));
    PCInmueble->addTab(CrearEventos(), QStringLiteral("Eventos"));
    PCInmueble->addTab(CrearTasacion(), QStringLiteral("Tasación"));
    // Every page scrolls inside the editor, so it fits a 1366x768 screen
    // with accept and cancel in reach, whatever page is the tallest.
    const QSignalBlocker quieto(PCInmueble);
    for (int i = 0; i < PCInmueble->count(); ++i) {
        QWidget *pagina = PCInmueble->widget(i);
        const QString titulo = PCInmueble->tabText(i);
        auto *desplazable = new QScrollArea;
        desplazable->setWidgetResizable(true);
        desplazable->setFrameShape(QFrame::NoFrame);
        PCInmueble->removeTab(i);
        desplazable->setWidget(pagina);
        PCInmueble->insertTab(i, desplazable, titulo);
    }
    PCInmueble->setCurrentIndex(0);
    PCInmueble->setTabVisible(Tasacion, ParametrosEmpresa.verTasacionInmueble);
    PCInmueble->setTabVisible(Atributos, ParametrosEmpresa.verAtributosDinamicos);

    auto *raiz = new QVBoxLayout(Cuerpo());
    raiz->setContentsMargins(2, 2, 2, 2);
    raiz->addLayout(cabecera);
    raiz->addWidget(PCInmueble, 1);

    TBDetalle = new QToolBar(this);
    TBDetalle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    CrearAccionesDocumentos();
    TBDetalle->addAction(AImprimir);
    TBDetalle->addAction(AGuardarComoPDF);
    TBDetalle->addAction(AEnviarPorMail);
    TBDetalle->addAction(AVerFichaWeb);
    TBDetalle->addAction(AModificarInmueble);
    TBDetalle->addAction(ACerrar);
    LayoutRaiz()->addWidget(TBDetalle, 0, Qt::AlignRight);
    TBDetalle->hide();
    // The agent checks who is waiting for a property like this one from the
    // bar in use: beside accept and cancel, or beside the detail buttons.
    TBBotones->insertAction(AAceptar, ABuscarSolicitudes);
    TBDetalle->insertAction(AImprimir, ABuscarSolicitudes);
    ABuscarSolicitudes->setVisible(ParametrosEmpresa.BuscarSolicitudesAltaInmueble);
    AImprimir->setVisible(RegistroVentanas::Registrada(QStringLiteral("TFImpresionInmueble")));
    AGuardarComoPDF->setVisible(AImprimir->isVisible());
    AEnviarPorMail->setVisible(AImprimir->isVisible());
    AModificarInmueble->setEnabled(!Sesion::ModoLectura);

    const bool altaZona = ParametrosEmpresa.permiteAltaZona;
    BNuevoPais->setVisible(altaZona);
    BNuevaProvincia->setVisible(altaZona);
    resize(820, 620);
}

TFInmuebleABM::~TFInmuebleABM() = default;

// ---------------------------------------------------------------- pages ----

QTableView *TFInmuebleABM::Grilla(QAbstractItemModel *modelo, QWidget *padre)
{
    auto *g = new QTableView(padre);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    return g;
}

QCheckBox *TFInmuebleABM::Casilla(const QString &campo, const QString &texto, QWidget *padre)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(campo);
    connect(c, &QCheckBox::toggled, this, [this, campo](bool v) {
        if (!m_reabriendo && m_dm->qInmueble->EnEdicion()) m_dm->qInmueble->SetValor(campo, v ? 1 : 0);
    });
    connect(m_dm->qInmueble, &TRegistro::Cambiado, c, [this, c, campo](const QString &cambiado) {
        if (!cambiado.isEmpty() && cambiado.compare(campo, Qt::CaseInsensitive) != 0) return;
        const QSignalBlocker b(c);
        c->setChecked(ComoBool(m_dm->qInmueble->Valor(campo)));
    });
    return c;
}

QWidget *TFInmuebleABM::CrearPublicos()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    v->addWidget(CrearUbicacion(p));
    v->addWidget(CrearDetalles(p), 1);
    auto *libre = new QGroupBox(QStringLiteral("Descripción libre:"), p);
    auto *f = new QFormLayout(libre);
    DBETitulo = new TDBZupelEdit(libre);
    DBETitulo->setMaxLength(50);
    auto *lTitulo = new QLabel(QStringLiteral("Título:"), libre);
    f->addRow(lTitulo, DBETitulo);
    lTitulo->setVisible(ParametrosEmpresa.verTituloInmueble);
    DBETitulo->setVisible(ParametrosEmpresa.verTituloInmueble);
    DBMDescripcion = new TDBZupelMemo(libre);
    f->addRow(DBMDescripcion);
    v->addWidget(libre);
    return p;
}

QWidget *TFInmuebleABM::CrearUbicacion(QWidget *padre)
{
    auto *g = new QGroupBox(QStringLiteral("Ubicación:"), padre);
    auto *f = new QGridLayout(g);
    auto combo = [g](bool requerido) {
        auto *c = new TDBZupelLookupComboBox(g);
        c->SetPermiteNulo(!requerido);
        return c;
    };
    DBLCPais = combo(true);
    DBLCProvincia = combo(true);
    DBLCLocalidad = combo(true);
    DBLCBarrio = combo(false);
    BNuevoPais = Boton(ANuevoPais, g);
    BNuevaProvincia = Boton(ANuevaProvincia, g);
    BNuevaLocalidad = Boton(ANuevaLocalidad, g);
    BNuevoBarrio = Boton(ANuevoBarrio, g);
    f->addWidget(new QLabel(QStringLiteral("País:"), g), 0, 0);
    f->addWidget(EnFila(g, {DBLCPais, BNuevoPais}), 0, 1);
    f->addWidget(new QLabel(QStringLiteral("Provincia:"), g), 0, 2);
    f->addWidget(EnFila(g, {DBLCProvincia, BNuevaProvincia}), 0, 3);
    f->addWidget(new QLabel(QStringLiteral("Localidad:"), g), 1, 0);
    f->addWidget(EnFila(g, {DBLCLocalidad, BNuevaLocalidad}), 1, 1);
    f->addWidget(new QLabel(QStringLiteral("Barrio:"), g), 1, 2);
    f->addWidget(EnFila(g, {DBLCBarrio, BNuevoBarrio}), 1, 3);
    DBEDireccion = new TDBZupelEdit(g);
    DBEDireccion->setObjectName(QStringLiteral("direccion"));
    DBEDireccion->SetPermiteNulo(false);
    DBEDireccion->setMaxLength(50);
    f->addWidget(new QLabel(QStringLiteral("Dirección:"), g), 2, 0);
    f->addWidget(DBEDireccion, 2, 1);
    const struct { const char *titulo, *campo; int largo; } textos[] = {
        {"Nro:", "numero", 10}, {"Piso:", "piso", 5}, {"Dto:", "dpto", 5}, {"Calle:", "calle", 50}, {"Cod Postal:", "codPostal", 50}};
    auto *otros = new QWidget(g);
    auto *h = new QHBoxLayout(otros);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto &t : textos) {
        auto *e = new TDBZupelEdit(otros);
        e->setObjectName(QLatin1String(t.campo));
        e->setMaxLength(t.largo);
        h->addWidget(new QLabel(QString::fromUtf8(t.titulo), otros));
        h->addWidget(e);
    }
    f->addWidget(otros, 2, 2, 1, 2);
    PEntreCalles = new QWidget(g);
    auto *ec = new QHBoxLayout(PEntreCalles);
    ec->setContentsMargins(0, 0, 0, 0);
    auto *entre = new TDBZupelEdit(PEntreCalles);
    entre->setObjectName(QStringLiteral("entreCalles"));
    entre->setMaxLength(50);
    ec->addWidget(new QLabel(QStringLiteral("Entre Calles:"), PEntreCalles));
    ec->addWidget(entre);
    f->addWidget(PEntreCalles, 3, 0, 1, 4);
    IMapaUbicacion = ImagenMapa(QStringLiteral("IMapaUbicacion"), g);
    f->addWidget(IMapaUbicacion, 0, 4, 2, 1, Qt::AlignCenter);
    PEntreCalles->setVisible(ParametrosEmpresa.verDatosExtrasInmueble);
    connect(DBLCPais, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { PaisElegido(); });
    connect(DBLCProvincia, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { ProvinciaElegida(); });
    connect(DBLCLocalidad, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { LocalidadElegida(); });
    return g;
}

// The details pages as the agency reads them: what the property has
// ("Cantidad de:"), its measures ("Superficie:"), what it counts on ("Cuenta
// con:") and the rest; flats keep their measures, details and building on
// pages of their own.
QWidget *TFInmuebleABM::CrearDetalles(QWidget *padre)
{
    PCDetalles = new QStackedWidget(padre);
    using L = QList<TCampo>;
    // Detalles
    static const L detCantidad = {{"Baños:", "cantBanios", 'n'}, {"Dormitorios:", "cantDormitorios", 'n'}, {"Suites:", "cantSuite", 'n'}};
    static const L detSuperficie = {{"Propia:", "supPropia", 'n'}, {"Cubierta:", "supCubierta", 'n'},
                                    {"Descubierta:", "supDesc", 'n'}, {"Terreno:", "supTerreno", 'n'}};
    static const L detCuenta = {{"Cocina", "cocina", 'c'}, {"Lavadero", "lavadero", 'c'}, {"Comedor", "comedor", 'c'},
                                {"Terraza", "terraza", 'c'}, {"Jardín", "jardin", 'c'}, {"Armario", "armario", 'c'},
                                {"Calefacción", "calefaccion", 'c'}, {"Muebles", "muebles", 'c'}, {"Luz", "luz", 'c'},
                                {"Agua", "agua", 'c'}, {"Gas", "gas", 'c'}, {"Aire acondicionado", "aire", 'c'},
                                {"Teléfono", "telefono", 'c'}, {"Cable", "cable", 'c'}, {"Asfalto", "asfalto", 'c'},
                                {"Cloaca", "cloaca", 'c'}, {"Cochera", "cochera", 'c'}};
    static const L detOtros = {{"Antiguedad:", "antiguedad", 'n', "Años"}};
    // C- Q - L, and the counts of a flat
    static const L cqlCantidad = {{"Dormitorios:", "cantDormitorios", 'n'}, {"Dor. en suites:", "cantDormitoriosSuite", 'n'},
                                  {"Toilette:", "cantToilette", 'n'}, {"Baños:", "cantBanios", 'n'},
                                  {"Baños en suites:", "cantBaniosSuite", 'n'}};
    static const L cqlSuperficie = {{"Sup. Cubierta:", "supCubierta", 'n'}, {"Sup. Desc.:", "supDesc", 'n'},
                                    {"Terreno:", "supTerreno", 'n'}, {"Terreno frente:", "medidaTerrenoFrente", 't'},
                                    {"Fondo:", "medidaTerrenoFondo", 't'}, {"Plantas:", "pisosEdificio", 'n'}};
    static const L cqlCuenta = {{"Lavadero", "lavadero", 'c'}, {"Terraza", "terraza", 'c'}, {"Pileta", "pileta", 'c'},
                                {"Galería", "galeria", 'c'}, {"Sala de estar", "salaEstar", 'c'}, {"Depósito", "deposito", 'c'},
                                {"Balcón", "balcon", 'c'}, {"Alarma", "alarma", 'c'}, {"Patio", "patio", 'c'},
                                {"Cloaca", "cloaca", 'c'}, {"Gas", "gas", 'c'}};
    static const L cqlOtros = {{"Años antiguedad:", "antiguedad", 'n'}, {"Cocina:", "tipoCocina", 'l'},
                               {"Living:", "tipoLiving", 'l'}, {"Estacionamiento:", "tipoEstacionamiento", 'l'},
                               {"Quincho:", "tipoQuincho", 'l'}, {"Agua:", "tipoAgua", 'l'},
                               {"Calefacción:", "tipoCalefaccion", 'l'}, {"Sistema de frío:", "tipoSistFrio", 'l'}};
    // Deptos
    static const L depSuperficie = {{"Total:", "supPropia", 'n'}, {"Sup. Cubierta:", "supCubierta", 'n'}, {"Sup. Desc.:", "supDesc", 'n'}};
    static const L depDetalles = {{"Cocina:", "tipoCocina", 'l'}, {"Living:", "tipoLiving", 'l'},
                                  {"Estacionamiento:", "tipoEstacionamiento", 'l'}, {"Calefacción:", "tipoCalefaccion", 'l'},
                                  {"Sistema de frío:", "tipoSistFrio", 'l'}, {"Posición:", "tipoPosicion", 'l'}};
    static const L depEdificio = {{"Nombre:", "nombreEdificio", 't'}, {"Cant. Pisos:", "cantPisosEdificio", 'n'},
                                  {"Años Antiguedad:", "antiguedad", 'n'}, {"", "", '-'},
                                  {"Expensas", "expensas", 'c'}, {"Valor promedio:", "valorExpensas", 'n'},
                                  {"Portero", "portero", 'c'}, {"Horas portería:", "horasPorteria", 'n'}};
    static const L depCuenta = {{"Lavadero", "lavadero", 'c'}, {"Terraza", "terraza", 'c'}, {"Pileta", "pileta", 'c'},
                                {"Galería", "galeria", 'c'}, {"Sala de estar", "salaEstar", 'c'}, {"Depósito", "deposito", 'c'},
                                {"Balcón", "balcon", 'c'}, {"Alarma", "alarma", 'c'}, {"Patio Int.", "patio", 'c'},
                                {"Sum", "sumDepto", 'c'}, {"Gas", "gas", 'c'}, {"Baulera", "baulera", 'c'},
                                {"Ascensor", "ascensor", 'c'}, {"Laundry", "laundry", 'c'}, {"Patio en común", "patioComun", 'c'}};
    // Terreno
    static const L terSuperficie = {{"Terreno:", "supTerreno", 'n', "Mtrs 2."}, {"Terreno frente:", "medidaTerrenoFrente", 't'},
                                    {"Fondo:", "medidaTerrenoFondo", 't'}};
    static const L terCuenta = {{"Perforación de agua", "perforacionAgua", 'c'}, {"Electricidad", "luz", 'c'},
                                {"Cloaca", "cloaca", 'c'}, {"Alumbrado público", "alumbradoPublico", 'c'},
                                {"Agua corriente", "agua", 'c'}, {"Barrio cerrado", "barrioCerrado", 'c'},
                                {"Riego por aspersión", "riegoAspersion", 'c'}, {"Forestado", "forestado", 'c'},
                                {"Gas Natural", "gas", 'c'}, {"Esquina", "esquina", 'c'}, {"Cercado", "cercado", 'c'}};
    static const L terOtros = {{"Nombre loteo:", "nombreLoteo", 't'}};
    // Campo. Its "Teléfono:" box has always written the lot name column:
    // stored farms keep their text there, so it stays bound to it.
    static const L camCantidad = {{"Potreros:", "potreros", 'n'}, {"Aguadas:", "aguadas", 'n'}, {"Molinos:", "molinos", 'n'},
                                  {"Hectáreas:", "hectareasTotales", 't'}, {"Has monte:", "hectareasMonte", 't'}};
    static const L camCuenta = {{"Electricidad", "luz", 'c'}, {"Agua corriente", "agua", 'c'}, {"Gas Natural", "gas", 'c'}};
    static const L camOtros = {{"Aptitud:", "tipoAptitud", 'l'}, {"Teléfono:", "nombreLoteo", 't'}};

    // A block of fields: captions and boxes two to a row, check boxes four to a row.
    auto bloque = [this](const char *titulo, const L &campos, QWidget *padreBloque) -> QWidget * {
        QWidget *b = *titulo ? new QGroupBox(QString::fromUtf8(titulo), padreBloque) : new QWidget(padreBloque);
        auto *g = new QGridLayout(b);
        if (!*titulo) g->setContentsMargins(0, 0, 0, 0);
        const bool casillas = std::all_of(campos.begin(), campos.end(), [](const TCampo &c) { return c.tipo == 'c'; });
        const int porFila = casillas ? 4 : 2;
        int i = 0;
        for (const TCampo &c : campos) {
            const int fila = i / porFila, col = (i % porFila) * 2;
            ++i;
            const QString nombre = QLatin1String(c.campo);
            if (c.tipo == '-') continue;
            if (c.tipo == 'c') {
                g->addWidget(Casilla(nombre, QString::fromUtf8(c.titulo), b), fila, col, 1, 2);
                continue;
            }
            QWidget *control;
            if (c.tipo == 'l') {
                auto *l = new TDBZupelLookupComboBox(b);
                l->SetLista(ModeloLista(ListaDe(nombre), l), 0, 1);
                control = l;
            } else {
                auto *e = new TDBZupelEdit(b);
                e->setMaxLength(c.tipo == 'n' ? 15 : 50);
                if (c.tipo == 'n') EnterComoTabDec(e);
                control = e;
            }
            control->setObjectName(nombre);
            g->addWidget(new QLabel(QString::fromUtf8(c.titulo), b), fila, col);
            g->addWidget(c.sufijo ? EnFila(b, {control, new QLabel(QString::fromUtf8(c.sufijo), b)}) : control, fila, col + 1);
        }
        for (int col = 1; col < porFila * 2; col += 2) g->setColumnStretch(col, 1);
        return b;
    };
    auto pagina = [this](std::initializer_list<QWidget *> bloques, QWidget *p) {
        auto *v = new QVBoxLayout(p);
        for (QWidget *b : bloques) v->addWidget(b);
        v->addStretch(1);
        PCDetalles->addWidget(p);
        return p;
    };
    auto nueva = [this] { return new QWidget(PCDetalles); };
    QWidget *p = nueva();
    TSDetalles = pagina({bloque("Cantidad de:", detCantidad, p), bloque("Superficie:", detSuperficie, p),
                         bloque("Cuenta con:", detCuenta, p), bloque("", detOtros, p)}, p);
    p = nueva();
    TSCQL = pagina({bloque("Cantidad de:", cqlCantidad, p), bloque("Superficie:", cqlSuperficie, p),
                    bloque("Cuenta con:", cqlCuenta, p), bloque("", cqlOtros, p)}, p);
    p = nueva();
    PCDeptos = new QTabWidget(p);
    PCDeptos->addTab(bloque("", depSuperficie, PCDeptos), QStringLiteral("Superficie"));
    PCDeptos->addTab(bloque("", depDetalles, PCDeptos), QStringLiteral("Detalles"));
    PCDeptos->addTab(bloque("", depEdificio, PCDeptos), QStringLiteral("Datos del Edificio / Complejo"));
    for (int i = 0; i < PCDeptos->count(); ++i) PCDeptos->widget(i)->setContentsMargins(6, 6, 6, 6);
    TSDeptos = pagina({bloque("Cantidad de:", cqlCantidad, p), PCDeptos, bloque("Cuenta con:", depCuenta, p)}, p);
    p = nueva();
    TSTerreno = pagina({bloque("Superficie:", terSuperficie, p), bloque("Cuenta con:", terCuenta, p), bloque("", terOtros, p)}, p);
    p = nueva();
    TSCampo = pagina({bloque("Cantidad de:", camCantidad, p), bloque("Cuenta con:", camCuenta, p), bloque("", camOtros, p)}, p);
    return PCDetalles;
}

QWidget *TFInmuebleABM::CrearPrivados()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    LCodInterno = new QLabel(p);
    v->addWidget(EnFila(p, {new QLabel(QStringLiteral("Cod. Interno:"), p), LCodInterno}));
    auto *prop = new QGroupBox(QStringLiteral("Propietario:"), p);
    auto *pf = new QFormLayout(prop);
    BBuscarPropietario = Boton(ABuscarPropietario, prop);
    BAgregarPropietario = Boton(AAgregarPropietario, prop);
    BModificarPropietario = Boton(AModificarPropietario, prop);
    pf->addRow(EnFila(prop, {BBuscarPropietario, BAgregarPropietario, BModificarPropietario}));
    LNombrePropietario = new QLabel(Puntos, prop);
    LDireccionPropietario = new QLabel(Puntos, prop);
    LTelefonosPropietario = new QLabel(Puntos, prop);
    LCelularPropietario = new QLabel(Puntos, prop);
    pf->addRow(QStringLiteral("Nombre:"), LNombrePropietario);
    pf->addRow(QStringLiteral("Dirección:"), LDireccionPropietario);
    pf->addRow(QStringLiteral("Teléfonos:"), LTelefonosPropietario);
    pf->addRow(QStringLiteral("Celular:"), LCelularPropietario);
    for (QLabel *l : {LNombrePropietario, LDireccionPropietario, LTelefonosPropietario, LCelularPropietario}) l->installEventFilter(this);
    v->addWidget(prop);
    auto *obs = new TDBZupelEdit(p);
    obs->setObjectName(QStringLiteral("ObsPrivadas"));
    obs->setMaxLength(255);
    v->addWidget(new QLabel(QStringLiteral("Observaciones privadas:"), p));
    v->addWidget(obs);

    auto *det = new QGroupBox(QStringLiteral("Detalles privados:"), p);
    auto *df = new QFormLayout(det);
    auto *tomador = new TDBZupelLookupComboBox(det);
    tomador->setObjectName(QStringLiteral("idTomador"));
    df->addRow(QStringLiteral("Tomado por:"), tomador);
    auto lista = [this, det](const QString &campo) {
        auto *l = new TDBZupelLookupComboBox(det);
        l->setObjectName(campo);
        l->SetLista(ModeloLista(ListaDe(campo), l), 0, 1);
        return l;
    };
    df->addRow(QStringLiteral("Estado propiedad:"), lista(QStringLiteral("tipoEstado")));
    for (const char *c : {"nomenclatura", "partida"}) {
        auto *e = new TDBZupelEdit(det);
        e->setObjectName(QLatin1String(c));
        e->setMaxLength(50);
        df->addRow(QString::fromLatin1(c).replace(0, 1, QString::fromLatin1(c).left(1).toUpper()) + u':', e);
    }
    auto *negocio = lista(QStringLiteral("tipoNegocio"));
    connect(negocio, &TDBZupelLookupComboBox::ValorCambiado, this, [this] { DBMLTipoNegocioClick(); });
    df->addRow(QStringLiteral("Tipo Negocio:"), negocio);
    PVigencia = new QWidget(det);
    auto *vh = new QHBoxLayout(PVigencia);
    vh->setContentsMargins(0, 0, 0, 0);
    DTPFechaNegocio = new QDateEdit(PVigencia);
    DTPFechaVtoNegocio = new QDateEdit(PVigencia);
    vh->addWidget(new QLabel(QStringLiteral("Vigencia negocio:"), PVigencia));
    vh->addWidget(DTPFechaNegocio);
    vh->addWidget(DTPFechaVtoNegocio);
    df->addRow(PVigencia);
    df->addRow(QStringLiteral("Tipo vendedor:"), lista(QStringLiteral("tipoVendedor")));
    LDerivador = new QLabel(det);
    LColega = new QLabel(det);
    BBuscarDerivador = Boton(ABuscarDerivador, det);
    BBuscarColega = Boton(ABuscarColega, det);
    df->addRow(QStringLiteral("Derivado por:"), EnFila(det, {LDerivador, BBuscarDerivador}));
    df->addRow(QStringLiteral("Colega relacionado:"), EnFila(det, {LColega, BBuscarColega}));
    LDerivador->installEventFilter(this);
    LColega->installEventFilter(this);
    CBCartel = Casilla(QStringLiteral("cartel"), QStringLiteral("Tiene cartel publicado en la calle"), det);
    df->addRow(CBCartel);
    v->addWidget(det);
    v->addStretch(1);
    return p;
}

QWidget *TFInmuebleABM::CrearOperaciones()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("OPERACIONES POSIBLES DEL INMUEBLE"), p));
    v->addWidget(new QLabel(QStringLiteral("Desde aquí usted podrá indicar para qué operaciones estará disponible el inmueble y sus "
                                           "respectivas comisiones."), p));
    v->addWidget(new QLabel(QStringLiteral("En el caso de alquileres, indique el precio inicial. ( Luego, al cargar el contrato de "
                                           "alquiler se podrá definir ajustes de precios )"), p));
    DBGOperaciones = Grilla(m_dm->qOperaciones, p);
    v->addWidget(DBGOperaciones, 1);
    BAgregarOperacion = Boton(AAgregarOperacion, p);
    BModificarOperacion = Boton(AModificarOperacion, p);
    BEliminarOperacion = Boton(AEliminarOperacion, p);
    BVerDetalleOperacion = Boton(AVerDetalleOperacionInmueble, p);
    BVerDetalleOperacion->hide();
    v->addWidget(EnFila(p, {BAgregarOperacion, BModificarOperacion, BEliminarOperacion, BVerDetalleOperacion}));
    v->addWidget(new QLabel(QStringLiteral("Total Comisión: Es el importe final que le cobra al propietario por la administración del "
                                           "inmueble ( SE CONSIDERA EN LA CAJA )."), p));
    LAyudaFacturar = new QLabel(QStringLiteral("Total a Facturar: Es el importe de administración que saldrá impreso en el recibo al "
                                               "propietario."), p);
    v->addWidget(LAyudaFacturar);
    connect(DBGOperaciones, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_modo == u'D') AVerDetalleOperacionInmuebleExecute();
        else if (BModificarOperacion->isVisibleTo(BModificarOperacion->parentWidget())) AModificarOperacionExecute();
    });
    return p;
}

QWidget *TFInmuebleABM::CrearGastos()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("GASTOS FIJOS DEL INMUEBLE ( IMPUESTOS Y SERVICIOS )"), p));
    v->addWidget(new QLabel(QStringLiteral("Desde aquí usted podrá indicar cuáles son los impuestos y servicios que tendrá el inmueble "
                                           "en cuestión."), p));
    DBGGastos = Grilla(m_dm->qGastos, p);
    v->addWidget(DBGGastos, 1);
    BAgregarGasto = Boton(AAgregarGastoFijo, p);
    BModificarGasto = Boton(AModificarGastoFijo, p);
    BEliminarGasto = Boton(AEliminarGastoFijo, p);
    BVerDetalleGasto = Boton(AVerDetallesGasto, p);
    BVerDetalleGasto->hide();
    v->addWidget(EnFila(p, {BAgregarGasto, BModificarGasto, BEliminarGasto, BVerDetalleGasto}));
    connect(DBGGastos, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_modo == u'D') AVerDetallesGastoExecute();
        else AModificarGastoFijoExecute();
    });
    return p;
}

QWidget *TFInmuebleABM::CrearAtributos()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    v->addWidget(new QLabel(QStringLiteral("ATRIBUTOS DINAMICOS DEL INMUEBLE"), p));
    v->addWidget(new QLabel(QStringLiteral("Desde aquí usted podrá definir cualquier atributo que no esté predefinido."), p));
    DBGAtributos = Grilla(m_dm->qAtributosDinamicos, p);
    v->addWidget(DBGAtributos, 1);
    BAgregarAtributo = Boton(AAgregarAtributoDinamico, p);
    BModificarAtributo = Boton(AModificarAtributoDinamico, p);
    BEliminarAtributo = Boton(AEliminarAtributoDinamico, p);
    v->addWidget(EnFila(p, {BAgregarAtributo, BModificarAtributo, BEliminarAtributo}));
    connect(DBGAtributos, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_modo != u'D') AModificarAtributoDinamicoExecute();
    });
    return p;
}

QWidget *TFInmuebleABM::CrearInternet()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    auto *g = new QGroupBox(QStringLiteral("Detallar dónde está publicado el inmueble:"), p);
    auto *gv = new QVBoxLayout(g);
    auto *texto = new QLabel(QStringLiteral("Desde aquí usted podrá asentar y tener presente en qué portales publicó el inmueble, así "
                                            "cuando no esté más disponible sabrá de  dónde debe eliminarlo."), g);
    texto->setWordWrap(true);
    gv->addWidget(texto);
    DBGPublicaciones = Grilla(m_dm->qPublicaciones, g);
    gv->addWidget(DBGPublicaciones, 1);
    BAgregarPublicacion = Boton(AAgregarPublicacion, g);
    BEliminarPublicacion = Boton(AEliminarPublicacion, g);
    BIrALaPublicacion = Boton(AIrAlaPublicacion, g);
    gv->addWidget(EnFila(g, {BAgregarPublicacion, BEliminarPublicacion, BIrALaPublicacion}));
    v->addWidget(g, 1);
    auto *interior = new QTabWidget(p);
    auto *web = new QWidget(interior);
    auto *wv = new QVBoxLayout(web);
    wv->addWidget(new QLabel(QStringLiteral("Delegar en Varentis la publicación de su propiedad:"), web));
    CBPublicarEnWeb = Casilla(QStringLiteral("publicarEnWeb"),
                              QStringLiteral(" Este inmueble será publicado en Internet automáticamente por Varentis"), web);
    CBDestacado = Casilla(QStringLiteral("destacado"), QStringLiteral(" Publicación destacada"), web);
    CBForzarPublicacion = Casilla(QStringLiteral("forzarPublicacion"),
                                  QStringLiteral(" Forzar publicación ( Para inmuebles que están próximos a liberarse )"), web);
    for (QCheckBox *c : {CBPublicarEnWeb, CBDestacado, CBForzarPublicacion}) wv->addWidget(c);
    auto *nota = new QLabel(QStringLiteral("Nota: El inmueble estará publicado mientras se encuentre disponible, al alquilar o vender el "
                                           "inmueble automáticamente se retirará de internet. "), web);
    nota->setWordWrap(true);
    wv->addWidget(nota);
    const QString portal = Fabricante::Portal();
    if (!portal.isEmpty()) {
        auto *enlace = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(portal.toHtmlEscaped()), web);
        enlace->setOpenExternalLinks(true);
        wv->addWidget(enlace);
    }
    auto *clasif = new QWidget(interior);
    auto *cf = new QFormLayout(clasif);
    auto *aviso = new TDBZupelEdit(clasif);
    aviso->setObjectName(QStringLiteral("aviso"));
    aviso->setMaxLength(100);
    cf->addRow(QStringLiteral("Aviso:"), aviso);
    CBPublicarEnDiario = Casilla(QStringLiteral("publicarEnDiario"), QStringLiteral(" Este inmueble será publicado en avisos clasificados"), clasif);
    cf->addRow(CBPublicarEnDiario);
    interior->addTab(web, QStringLiteral("Publicación Web"));
    interior->addTab(clasif, QStringLiteral("Clasificados"));
    v->addWidget(interior);
    return p;
}

QWidget *TFInmuebleABM::CrearEventos()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    auto *g = new QGroupBox(QStringLiteral("Eventos relacionados al inmueble:"), p);
    auto *gv = new QVBoxLayout(g);
    DBGEventos = Grilla(m_dm->qEventos, g);
    LSinEventos = new QLabel(QStringLiteral("Sin eventos registrados"), g);
    gv->addWidget(DBGEventos, 1);
    gv->addWidget(LSinEventos);
    v->addWidget(g);
    return p;
}

// -------------------------------------------------------------- opening ----

void TFInmuebleABM::AbrirListas()
{
    m_reabriendo = true;
    const TRegistro &r = *m_dm->qInmueble;
    DM->AbrirPaises();
    DM->AbrirProvincias(NVL(r.Valor(QStringLiteral("idPais")), -1).toInt());
    DM->AbrirLocalidades(NVL(r.Valor(QStringLiteral("idProvincia")), -1).toInt());
    DM->AbrirBarrios(NVL(r.Valor(QStringLiteral("idLocalidad")), -1).toInt(), UsuarioActual.idEmpresa);
    DM->AbrirUsuarios(UsuarioActual.idEmpresa);
    DBLCPais->SetLista(DM->qPaises(), 0, 1);
    DBLCProvincia->SetLista(DM->qProvincias(), 0, 1);
    DBLCLocalidad->SetLista(DM->qLocalidades(), 0, 1);
    DBLCBarrio->SetLista(DM->qBarrios(), 0, 1);
    findChild<TDBZupelLookupComboBox *>(QStringLiteral("idTomador"))->SetLista(DM->qUsuarios(), 0, 1);
    m_reabriendo = false;
}

void TFInmuebleABM::Enlazar()
{
    m_reabriendo = true;
    TRegistro *r = m_dm->qInmueble;
    DBLCBTipo->SetCampo(r, QStringLiteral("idTipoInmueble"));
    DBLCPais->SetCampo(r, QStringLiteral("idPais"));
    DBLCProvincia->SetCampo(r, QStringLiteral("idProvincia"));
    DBLCLocalidad->SetCampo(r, QStringLiteral("idLocalidad"));
    DBLCBarrio->SetCampo(r, QStringLiteral("idBarrio"));
    DBETitulo->SetCampo(r, QStringLiteral("titulo"));
    DBMDescripcion->SetCampo(r, QStringLiteral("descripcion"));
    for (auto *e : findChildren<TDBZupelEdit *>())
        if (!e->objectName().isEmpty()) e->SetCampo(r, e->objectName());
    for (auto *c : findChildren<TDBZupelLookupComboBox *>())
        if (!c->objectName().isEmpty()) c->SetCampo(r, c->objectName());
    for (auto *c : findChildren<QCheckBox *>())
        if (!c->objectName().isEmpty()) c->setChecked(ComoBool(r->Valor(c->objectName())));
    m_reabriendo = false;
}

void TFInmuebleABM::Inicializar(QChar modo, int idInmueble)
{
    m_modo = modo;
    m_idInmueble = idInmueble;
    if (modo == u'A') m_dm->NuevoInmueble();
    else m_dm->AbrirInmueble(idInmueble);
    AbrirListas();
    Enlazar();
    const TRegistro &r = *m_dm->qInmueble;
    SetTitulo(Reglas::Titulo(modo));
    DTPFechaIngreso->setDate(NVL(ComoFecha(r.Valor(QStringLiteral("fechaIngreso"))), QDate::currentDate()).toDate());
    DTPFechaNegocio->setDate(ComoFecha(r.Valor(QStringLiteral("fechaNegocio"))).isValid() ? ComoFecha(r.Valor(QStringLiteral("fechaNegocio")))
                                                                                        : QDate::currentDate());
    DTPFechaVtoNegocio->setDate(ComoFecha(r.Valor(QStringLiteral("fechaVtoNegocio"))).isValid()
                                    ? ComoFecha(r.Valor(QStringLiteral("fechaVtoNegocio")))
                                    : QDate::currentDate());
    PEstado->setVisible(modo != u'A');
    DBLCBTipo->setEnabled(modo == u'A');
    PCInmueble->setTabVisible(Eventos, modo != u'A');
    if (modo != u'A') Cargar();
    MostrarVigencia();
    MostrarDetalles();
    const bool facturable = ParametrosEmpresa.comisionFacturable;
    DBGOperaciones->setColumnHidden(4, !facturable);
    DBGOperaciones->setColumnHidden(6, !facturable);
    LAyudaFacturar->setVisible(facturable);
    if (!facturable) DBGOperaciones->setColumnWidth(0, 305);
    m_limitada = Reglas::ModificacionLimitada(modo, r.Valor(QStringLiteral("idEstado")));
    PC_Imagenes->SoloLectura(modo == u'D');
    for (auto [e, campo] : {std::pair{ELatitud, "latitud"}, std::pair{ELongitud, "longitud"}}) {
        const QVariant v = r.Valor(QString::fromLatin1(campo));
        e->setText(v.isNull() ? QString() : QLocale().toString(v.toDouble(), 'g', 15));
    }
    AVerFichaWeb->setVisible(modo == u'D' && ComoBool(r.Valor(QStringLiteral("publicarEnWeb")))
                             && NVL(r.Valor(QStringLiteral("idEstado")), 0).toInt() == Sesion::EstadosInmueble.Disponible);
    if (modo == u'D') BloquearDetalle();
    if (m_limitada) BloquearLimitada();
    PrepararTasacion();
}

void TFInmuebleABM::Cargar()
{
    const TRegistro &r = *m_dm->qInmueble;
    m_codigo = ComoTexto(r.Valor(QStringLiteral("codigo")));
    LCodigo->setText(m_codigo);
    LCodInterno->setText(QString::number(m_dm->IdInmueble()));
    PEstado->setText(ComoTexto(r.Valor(QStringLiteral("DescEstado"))));
    MostrarPropietario();
    auto nombre = [this](const QString &campo) {
        const int id = NVL(m_dm->qInmueble->Valor(campo), 0).toInt();
        if (id <= 0) return QString();
        TFBuscarPersona b(this);
        return b.BuscarPorId(id, Sesion::TiposPersona.Todas) ? b.Persona().Nombre : QString();
    };
    LDerivador->setText(nombre(QStringLiteral("idDerivador")));
    LColega->setText(nombre(QStringLiteral("idColega")));
    const bool hayEventos = m_dm->qEventos->Filas() > 0;
    DBGEventos->setVisible(hayEventos);
    LSinEventos->setVisible(!hayEventos);
}

void TFInmuebleABM::BloquearDetalle()
{
    for (auto *e : findChildren<QLineEdit *>()) e->setReadOnly(true);
    for (auto *m : findChildren<QPlainTextEdit *>()) m->setReadOnly(true);
    for (auto *c : findChildren<QComboBox *>()) c->setEnabled(false);
    for (auto *c : findChildren<QCheckBox *>()) c->setEnabled(false);
    for (auto *d : findChildren<QDateEdit *>()) d->setEnabled(false);
    for (QToolButton *b : {BNuevoPais, BNuevaProvincia, BNuevaLocalidad, BNuevoBarrio, BAgregarPropietario, BModificarPropietario,
                           BBuscarDerivador, BBuscarColega, BAgregarGasto, BModificarGasto, BEliminarGasto, BAgregarAtributo,
                           BModificarAtributo, BEliminarAtributo, BAgregarPublicacion, BEliminarPublicacion})
        b->hide();
    ABuscarPropietario->setEnabled(false);
    ABuscarDerivador->setEnabled(false);
    ABuscarColega->setEnabled(false);
    BVerDetalleOperacion->show();
    BVerDetalleGasto->show();
    MostrarBotonesOperaciones(false);
    BIrALaPublicacion->setVisible(m_dm->qPublicaciones->Filas() > 0);
    TBBotones->hide();
    TBDetalle->show();
    if (NVL(m_dm->qInmueble->Valor(QStringLiteral("idEstado")), 1).toInt() != Sesion::EstadosInmueble.Disponible)
        PEstado->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
}

void TFInmuebleABM::BloquearLimitada()
{
    SetTitulo(Titulo() + Reglas::Limitada);
    PEstado->setStyleSheet(QStringLiteral("background-color: red; color: white;"));
    ABuscarPropietario->setEnabled(false);
    BAgregarPropietario->hide();
    BModificarPropietario->hide();
    MostrarBotonesOperaciones(false);
}

void TFInmuebleABM::MostrarBotonesOperaciones(bool mostrar)
{
    BAgregarOperacion->setVisible(m_modo != u'D');
    BModificarOperacion->setVisible(mostrar);
    BEliminarOperacion->setVisible(mostrar);
    AModificarOperacion->setEnabled(mostrar);
    AEliminarOperacion->setEnabled(mostrar);
}

void TFInmuebleABM::SetSolapaActiva(int indice) { PCInmueble->setCurrentIndex(indice); }

void TFInmuebleABM::MostrarDetalles()
{
    const QVariant tipo = m_dm->qInmueble->Valor(QStringLiteral("idTipoInmueble"));
    QVariant grupo;
    for (int r = 0; r < m_dm->qTipos->rowCount(); ++r)
        if (!tipo.isNull() && m_dm->qTipos->index(r, 0).data().toInt() == tipo.toInt()) grupo = m_dm->qTipos->index(r, 4).data();
    QWidget *paginas[] = {TSDetalles, TSCQL, TSDeptos, TSTerreno, TSCampo};
    PCDetalles->setCurrentWidget(paginas[int(MDInmuebles::PaginaDeGrupo(grupo))]);
}

void TFInmuebleABM::AGenerarCodigoExecute()
{
    const QVariant tipo = m_dm->qInmueble->Valor(QStringLiteral("idTipoInmueble"));
    m_codigo = tipo.isNull() ? QString() : TDM_Inmuebles::SiguienteCodigo(tipo.toInt());
    m_dm->qInmueble->SetValor(QStringLiteral("codigo"), m_codigo);
    LCodigo->setText(m_codigo);
    MostrarDetalles();
}

void TFInmuebleABM::MostrarVigencia() { PVigencia->setVisible(Reglas::MuestraVigencia(m_dm->qInmueble->Valor(QStringLiteral("tipoNegocio")))); }
void TFInmuebleABM::DBMLTipoNegocioClick()
{
    if (!m_reabriendo) MostrarVigencia();
}

// ------------------------------------------------------------- location ----

void TFInmuebleABM::PaisElegido()
{
    if (m_reabriendo) return;
    m_reabriendo = true;
    DM->AbrirProvincias(NVL(m_dm->qInmueble->Valor(QStringLiteral("idPais")), -1).toInt());
    DM->AbrirLocalidades(-1);
    DM->AbrirBarrios(-1, UsuarioActual.idEmpresa);
    for (const char *c : {"idProvincia", "idLocalidad", "idBarrio"}) m_dm->qInmueble->SetValor(QLatin1String(c), QVariant());
    m_reabriendo = false;
}

void TFInmuebleABM::ProvinciaElegida()
{
    if (m_reabriendo) return;
    m_reabriendo = true;
    DM->AbrirLocalidades(NVL(m_dm->qInmueble->Valor(QStringLiteral("idProvincia")), -1).toInt());
    DM->AbrirBarrios(-1, UsuarioActual.idEmpresa);
    m_dm->qInmueble->SetValor(QStringLiteral("idLocalidad"), QVariant());
    m_dm->qInmueble->SetValor(QStringLiteral("idBarrio"), QVariant());
    m_reabriendo = false;
}

void TFInmuebleABM::LocalidadElegida()
{
    if (m_reabriendo) return;
    m_reabriendo = true;
    DM->AbrirBarrios(NVL(m_dm->qInmueble->Valor(QStringLiteral("idLocalidad")), -1).toInt(), UsuarioActual.idEmpresa);
    m_dm->qInmueble->SetValor(QStringLiteral("idBarrio"), QVariant());
    m_reabriendo = false;
}

void TFInmuebleABM::ANuevoPaisExecute()
{
    bool ok = false;
    DM->AgregarPais(NVL(m_dm->qInmueble->Valor(QStringLiteral("idPais")), -1).toInt(), ok);
}

void TFInmuebleABM::ANuevaProvinciaExecute()
{
    bool ok = false;
    int id = -1;
    AgregarProvincia(*DM, NVL(m_dm->qInmueble->Valor(QStringLiteral("idPais")), -1).toInt(), ok, id);
    if (!ok) return;
    m_dm->qInmueble->SetValor(QStringLiteral("idProvincia"), id);
}

void TFInmuebleABM::ANuevaLocalidadExecute()
{
    if (!Confirmar(QStringLiteral("Se aseguró que la localidad no esté ya cargada ?"))) return;
    bool ok = false;
    int id = -1;
    AgregarLocalidad(*DM, NVL(m_dm->qInmueble->Valor(QStringLiteral("idProvincia")), -1).toInt(), ok, id);
    if (ok) m_dm->qInmueble->SetValor(QStringLiteral("idLocalidad"), id);
}

void TFInmuebleABM::ANuevoBarrioExecute()
{
    if (!Confirmar(QStringLiteral("Se aseguró que el barrio no esté ya cargado ?"))) return;
    bool ok = false;
    int id = -1;
    AgregarBarrio(*DM, NVL(m_dm->qInmueble->Valor(QStringLiteral("idLocalidad")), -1).toInt(), ok, id);
    if (ok) m_dm->qInmueble->SetValor(QStringLiteral("idBarrio"), id);
}

// -------------------------------------------------------------- persons ----

void TFInmuebleABM::MostrarPropietario()
{
    const QString id = ComoTexto(m_dm->qInmueble->Valor(QStringLiteral("idPropietario"))).trimmed();
    if (id.isEmpty()) return;
    TFBuscarPersona b(this);
    TPersona p;
    bool hay = b.BuscarPorId(id.toInt(), Sesion::TiposPersona.Todas);
    if (hay) {
        p = b.Persona();
    } else {
        b.SetTitulo(QStringLiteral("Buscar Propietario"));
        b.SetTipoPersona(Sesion::TiposPersona.Todas);
        hay = b.exec() == QDialog::Accepted;
        if (hay) p = b.Persona();
    }
    m_dm->SetPropietario(hay ? p.idPersona : 0);
    LNombrePropietario->setText(hay ? p.Nombre : Puntos);
    LDireccionPropietario->setText(hay ? p.Direccion : Puntos);
    LTelefonosPropietario->setText(hay ? p.Telefonos : Puntos);
    LCelularPropietario->setText(hay ? p.celular : Puntos);
}

void TFInmuebleABM::ABuscarPropietarioExecute()
{
    if (m_modo == u'D' || m_limitada) return;
    TFBuscarPersona b(this);
    b.SetTitulo(QStringLiteral("Buscar Propietario"));
    b.SetTipoPersona(Sesion::TiposPersona.Todas);
    if (b.exec() != QDialog::Accepted) return;
    m_dm->SetPropietario(b.Persona().idPersona);
    MostrarPropietario();
}

void TFInmuebleABM::AAgregarPropietarioExecute()
{
    if (!Confirmar(QStringLiteral("Se aseguró que la persona no esté ya cargada en su agenda?"))) {
        ABuscarPropietarioExecute();
        return;
    }
    TFPersonaABM d(this);
    d.Inicializar(u'A', -1, QStringLiteral("Propietario"));
    if (d.exec() != QDialog::Accepted) return;
    m_dm->SetPropietario(d.GetIdPersona());
    MostrarPropietario();
}

void TFInmuebleABM::AModificarPropietarioExecute()
{
    const int id = NVL(m_dm->qInmueble->Valor(QStringLiteral("idPropietario")), 0).toInt();
    if (id <= 0) {
        MensajeInformacion(QStringLiteral("No seleccionó ningún propietario."));
        return;
    }
    TFPersonaABM d(this);
    d.Inicializar(u'M', id, QStringLiteral("Propietario"));
    if (d.exec() == QDialog::Accepted) MostrarPropietario();
}

void TFInmuebleABM::ElegirPersona(const QString &campo, QLabel *label, const QString &titulo)
{
    if (m_modo != u'A' && m_modo != u'M') return;
    TFBuscarPersona b(this);
    b.SetTitulo(titulo);
    b.SetTipoPersona(Sesion::TiposPersona.Todas);
    if (b.exec() != QDialog::Accepted) return;
    m_dm->qInmueble->SetValor(campo, b.Persona().idPersona);
    label->setText(b.Persona().Nombre);
}

void TFInmuebleABM::ABuscarDerivadorExecute() { ElegirPersona(QStringLiteral("idDerivador"), LDerivador, QStringLiteral("Buscar Persona")); }
void TFInmuebleABM::ABuscarColegaExecute() { ElegirPersona(QStringLiteral("idColega"), LColega, QStringLiteral("Buscar Colega")); }

void TFInmuebleABM::EditarPersonaEnLabel(const QString &campo, QLabel *label, const QString &rol)
{
    const int id = NVL(m_dm->qInmueble->Valor(campo), 0).toInt();
    if (id <= 0) return;
    TFPersonaABM d(this);
    d.Inicializar(u'M', id, rol);
    if (d.exec() != QDialog::Accepted) return;
    TFBuscarPersona b(this);
    if (b.BuscarPorId(id, Sesion::TiposPersona.Todas)) label->setText(b.Persona().Nombre);
}

void TFInmuebleABM::LDerivadorClick() { EditarPersonaEnLabel(QStringLiteral("idDerivador"), LDerivador, QStringLiteral("Derivador")); }
void TFInmuebleABM::LColegaClick() { EditarPersonaEnLabel(QStringLiteral("idColega"), LColega, QStringLiteral("Colega")); }

bool TFInmuebleABM::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && m_modo != u'D') {
        if (o == LDerivador) LDerivadorClick();
        else if (o == LColega) LColegaClick();
        else if (o == LNombrePropietario || o == LDireccionPropietario || o == LTelefonosPropietario || o == LCelularPropietario) {
            if (!m_limitada) AModificarPropietarioExecute();
        }
    }
    return TFDialogoBaseMDI::eventFilter(o, e);
}

// ----------------------------------------------------------- operations ----

int TFInmuebleABM::Fila(QTableView *grilla) const
{
    const int f = grilla->currentIndex().row();
    return f >= 0 && f < grilla->model()->rowCount() ? f : -1;
}

bool TFInmuebleABM::OperacionYaAgregada(int idOperacion, int filaPropia) const
{
    for (int f = 0; f < m_dm->qOperaciones->Filas(); ++f)
        if (f != filaPropia && m_dm->qOperaciones->Valor(f, QStringLiteral("idOperacion")).toInt() == idOperacion) return true;
    return false;
}

bool TFInmuebleABM::AplicaTope() const
{
    const QVariant tipo = m_dm->qInmueble->Valor(QStringLiteral("idTipoInmueble"));
    return !tipo.isNull() && AplicaTopeFacturableAlq(tipo.toInt());
}

bool TFInmuebleABM::EditarOperacion(QChar modo, int fila)
{
    OperacionInmuebleABM::TTerminos t;
    if (fila >= 0) {
        auto v = [&](const char *c) { return m_dm->qOperaciones->Valor(fila, QLatin1String(c)); };
        auto imp = [&](const char *c) { return Currency::FromVariant(v(c)); };
        t.idOperacion = v("idOperacion").toInt();
        t.idMoneda = NVL(v("idMoneda"), -1).toInt();
        t.precio = imp("precio");
        t.precioCierre = imp("precioCierre");
        t.porcComisionInmo = imp("porcComisionInmo");
        t.porcComComprador = imp("porcComComprador");
        t.ajuste = imp("ajuste");
        t.porcComisionFacturable = imp("porcComisionFacturable");
        t.topeFacturable = imp("topeFacturable");
        t.obs = ComoTexto(v("obs"));
        t.obs2 = ComoTexto(v("obs2"));
        t.precioAConsultarEnWeb = ComoBool(v("precioAConsultarEnWeb"));
    }
    TFOperacionInmuebleABM d(this);
    d.YaAgregada = [this](int id) { return OperacionYaAgregada(id, -1); };
    d.Inicializar(modo, m_dm->IdInmueble(), t, AplicaTope());
    if (d.exec() != QDialog::Accepted || modo == u'D') return false;
    const OperacionInmuebleABM::TTerminos r = d.Terminos();
    QVariantMap f = {{QStringLiteral("idOperacion"), r.idOperacion},
                     {QStringLiteral("Operacion"), d.Operacion()},
                     {QStringLiteral("idMoneda"), r.idMoneda},
                     {QStringLiteral("Moneda"), d.Moneda()},
                     {QStringLiteral("precio"), r.precio.ToVariant()},
                     {QStringLiteral("precioCierre"), r.precioCierre.ToVariant()},
                     {QStringLiteral("porcComisionInmo"), r.porcComisionInmo.ToVariant()},
                     {QStringLiteral("porcComComprador"), r.porcComComprador.ToVariant()},
                     {QStringLiteral("porcComisionFacturable"), r.porcComisionFacturable.ToVariant()},
                     {QStringLiteral("topeFacturable"), r.topeFacturable.ToVariant()},
                     {QStringLiteral("ajuste"), r.ajuste.ToVariant()},
                     {QStringLiteral("obs"), r.obs.isEmpty() ? QVariant() : QVariant(r.obs)},
                     {QStringLiteral("obs2"), r.obs2.isEmpty() ? QVariant() : QVariant(r.obs2)},
                     {QStringLiteral("precioAConsultarEnWeb"), r.precioAConsultarEnWeb ? 1 : 0},
                     {QStringLiteral("MontoAFacturar"), d.MontoAFacturar().ToVariant()}};
    // The list has always shown a new commission to cents and a changed one
    // to whole units; the stored terms are the same either way.
    const Currency comision = Currency::Porcentaje(r.precio, r.porcComisionInmo);
    f.insert(QStringLiteral("MontoComision"), MDInmuebles::Redondear(comision, modo == u'A' ? 2 : 0).ToVariant());
    SetCamposAuditoria(f, modo);
    if (modo == u'A') {
        m_dm->qOperaciones->Agregar(f);
    } else {
        f.remove(QStringLiteral("fechaAlta"));
        m_dm->qOperaciones->Modificar(fila, f);
    }
    return true;
}

void TFInmuebleABM::AAgregarOperacionExecute()
{
    if (m_dm->qInmueble->Valor(QStringLiteral("idTipoInmueble")).isNull()) {
        MensajeInformacion(Reglas::SinTipo);
        return;
    }
    EditarOperacion(u'A', -1);
}

void TFInmuebleABM::AModificarOperacionExecute()
{
    if (m_modo == u'D' || m_limitada) return;
    const int f = Fila(DBGOperaciones);
    if (f >= 0) EditarOperacion(u'M', f);
}

void TFInmuebleABM::AEliminarOperacionExecute()
{
    const int f = Fila(DBGOperaciones);
    if (f < 0 || m_limitada) return;
    if (Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la operación seleccionada ?"))) m_dm->qOperaciones->Eliminar(f);
}

void TFInmuebleABM::AVerDetalleOperacionInmuebleExecute()
{
    const int f = Fila(DBGOperaciones);
    if (f >= 0) EditarOperacion(u'D', f);
}

// ------------------------------------------------------- fixed expenses ----

bool TFInmuebleABM::EditarGasto(QChar modo, int fila)
{
    TFGastoFijoDeInmuebleABM d(this);
    if (modo == u'A') d.PrepararNuevo();
    else if (modo == u'D') d.CargarParaDetalle(m_dm->LeerGastoFijo(fila));
    else d.CargarParaModificar(m_dm->LeerGastoFijo(fila));
    if (d.exec() != QDialog::Accepted || modo == u'D') return false;
    if (modo == u'A') m_dm->AgregarGastoFijo(d.GetGastoFijo());
    else m_dm->ModificarGastoFijo(fila, d.GetGastoFijo());
    return true;
}

void TFInmuebleABM::AAgregarGastoFijoExecute() { EditarGasto(u'A', -1); }

void TFInmuebleABM::AModificarGastoFijoExecute()
{
    const int f = Fila(DBGGastos);
    if (f >= 0) EditarGasto(u'M', f);
}

void TFInmuebleABM::AEliminarGastoFijoExecute()
{
    const int f = Fila(DBGGastos);
    if (f >= 0) m_dm->qGastos->Eliminar(f);
}

void TFInmuebleABM::AVerDetallesGastoExecute()
{
    const int f = Fila(DBGGastos);
    if (f >= 0) EditarGasto(u'D', f);
}

// ----------------------------------------------------------- attributes ----

bool TFInmuebleABM::EditarAtributo(QChar modo, int fila)
{
    TFAtributoDinamicoDeInmuebleABM d(this);
    if (!d.Inicializar(modo, modo == u'A' ? QVariantMap() : m_dm->qAtributosDinamicos->Fila(fila))) return false;
    if (d.exec() != QDialog::Accepted) return false;
    if (modo == u'A') m_dm->AgregarAtributoDinamico(d.GetAtributo());
    else m_dm->ModificarAtributoDinamico(fila, d.GetAtributo());
    return true;
}

void TFInmuebleABM::AAgregarAtributoDinamicoExecute() { EditarAtributo(u'A', -1); }

void TFInmuebleABM::AModificarAtributoDinamicoExecute()
{
    const int f = Fila(DBGAtributos);
    if (f >= 0) EditarAtributo(u'M', f);
}

void TFInmuebleABM::AEliminarAtributoDinamicoExecute()
{
    const int f = Fila(DBGAtributos);
    if (f >= 0) m_dm->qAtributosDinamicos->Eliminar(f);
}

// --------------------------------------------------------- publications ----

void TFInmuebleABM::AAgregarPublicacionExecute()
{
    TFPublicacionInmuebleABM d(this);
    d.Inicializar(u'A', -1);
    if (d.exec() != QDialog::Accepted) return;
    QVariantMap f = {{QStringLiteral("portal"), d.Portal()}, {QStringLiteral("link"), d.Link()}};
    SetCamposAuditoria(f, u'A');
    m_dm->qPublicaciones->Agregar(f);
}

void TFInmuebleABM::AEliminarPublicacionExecute()
{
    const int f = Fila(DBGPublicaciones);
    if (f < 0) return;
    if (Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la publicación seleccionada ?"))) m_dm->qPublicaciones->Eliminar(f);
}

void TFInmuebleABM::AIrAlaPublicacionExecute()
{
    const int f = Fila(DBGPublicaciones);
    if (f < 0) return;
    // Only a web page goes to the browser: a stored path or another kind of
    // address could start a program on this desk.
    QString motivo;
    const QUrl url = Reglas::LinkNavegable(ComoTexto(m_dm->qPublicaciones->Valor(f, QStringLiteral("link"))), motivo);
    if (!url.isValid()) {
        MensajeInformacion(motivo);
        return;
    }
    QDesktopServices::openUrl(url);
}

// ----------------------------------------------------------------- save ----

void TFInmuebleABM::FechasAlRegistro()
{
    TRegistro &r = *m_dm->qInmueble;
    r.SetValor(QStringLiteral("fechaIngreso"), DTPFechaIngreso->date());
    r.SetValor(QStringLiteral("fechaNegocio"), DTPFechaNegocio->date());
    r.SetValor(QStringLiteral("fechaVtoNegocio"), DTPFechaVtoNegocio->date());
    if (r.Valor(QStringLiteral("fechaTasacion")).isNull() && m_modo == u'A') r.SetValor(QStringLiteral("fechaTasacion"), QDate::currentDate());
}

void TFInmuebleABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute(); // the focused editor's text reaches the row
    FechasAlRegistro();
    m_direccion = ComoTexto(m_dm->qInmueble->Valor(QStringLiteral("direccion"))).trimmed();
    if (MostrarErrores(Reglas::Validar(m_modo, m_dm->qInmueble->Valores()))) return;
    try {
        m_idInmueble = m_dm->Guardar(m_modo);
    } catch (const EZupel &e) {
        Mensajes::ListaErrores(Reglas::ErrorAlGrabar(e.Mensaje()));
        return;
    } catch (const std::exception &e) {
        Mensajes::ListaErrores(Reglas::ErrorAlGrabar(QString::fromLocal8Bit(e.what())));
        return;
    }
    m_codigo = m_dm->Codigo();
    LCodigo->setText(m_codigo);
    if (const QStringList faltan = m_dm->ImagenesNoGuardadas(); !faltan.isEmpty())
        Mensajes::Advertencia(QStringLiteral("El inmueble se guardó, pero no se pudieron guardar estas imágenes:\n") + faltan.join(u'\n'));
    if (m_dm->qOperaciones->Filas() == 0) Mensajes::Advertencia(Reglas::AdvertenciaSinOperaciones().join(u'\n'));
    accept();
}

void TFInmuebleABM::AModificarInmuebleExecute()
{
    if (!Sesion::ModoLectura) done(mrRetry);
}

void TFInmuebleABM::ABuscarSolicitudesExecute()
{
    const std::optional<TFiltrosInmuebles> criterios = Reglas::CriteriosSolicitudes(*m_dm);
    if (!criterios) {
        MensajeInformacion(Reglas::SinTipo);
        return;
    }
    RegistroClientes::AbrirBuscarSolicitudes(this, {*criterios, ComoTexto(m_dm->qInmueble->Valor(QStringLiteral("codigo")))});
}

void TFInmuebleABM::AImprimirExecute()
{
    Documento(0, 0);
}

namespace {
// The map links need the map service of the settings.
bool HayServicioDeMapas()
{
    if (!Config::UrlMapas().trimmed().isEmpty()) return true;
    Mensajes::Informacion(Fabricante::NoConfigurado(QStringLiteral("el servicio de mapas"), QStringLiteral("UrlMapas")));
    return false;
}
}

void TFInmuebleABM::AVerMapaExecute()
{
    if (!HayServicioDeMapas()) return;
    const TRegistro &r = *m_dm->qInmueble;
    const QUrl url = Reglas::UrlMapaCoordenadas(r.Valor(QStringLiteral("latitud")), r.Valor(QStringLiteral("longitud")));
    if (!url.isValid()) {
        Mensajes::Informacion(Reglas::SinCoordenadas);
        return;
    }
    Escritorio::AbrirUrl(url);
}

void TFInmuebleABM::AVerMapaUbicacionExecute()
{
    if (!HayServicioDeMapas()) return;
    const QUrl url = Reglas::UrlMapaDireccion(DBEDireccion->text(), DBLCPais->currentText(), DBLCProvincia->currentText(),
                                              DBLCLocalidad->currentText());
    if (url.isValid()) Escritorio::AbrirUrl(url);
}

void TFInmuebleABM::AVerFichaWebExecute()
{
    const QUrl url = Reglas::UrlFichaWeb(m_dm->IdInmueble());
    if (url.isValid()) Escritorio::AbrirUrl(url);
}

void TFInmuebleABM::Inicializar(TModoInmuebleABM modo, int idInmueble)
{
    static constexpr char16_t letras[] = u"AMDC";
    Inicializar(QChar(letras[int(modo)]), idInmueble);
}
