/*
 * Shows and edits the pictures of a property. TSolapaImagenes has a tab per kind of picture, all
 * over the single image set of TDM_Inmuebles; it opens TFImagenABM to add or modify one and
 * TFPreviewImagen to enlarge it. Changes go through the ImagenABM rules into that set, and the
 * current tab is then drawn again. Pictures are requested from a TCargadorImagenes and come back
 * through its Cargada signal to a TVisorImagen, which scales them to its own size.
 */
#include "clients/windows/ImagenABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "base/Funciones.h"
#include "clients/rules/ImagenesInmueble.h"
#include "clients/rules/MDInmuebles.h"
#include "db/FilasEnCache.h"
#include "widgets/Mensajes.h"
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using ImagenABM::TTipo;

namespace {
const QString FiltroJpg = QStringLiteral("Imagenes JPG (*.jpg);;Imagenes JPEG (*.jpeg)");
const QString SinImagenes = QStringLiteral("Sin Imágenes");
QString Documentos() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
}

TVisorImagen::TVisorImagen(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // A label holding a pixmap suggests the pixmap's size as its minimum. This explicit minimum
    // replaces that suggestion, so the window can still be made smaller.
    setMinimumSize(120, 90);
}

void TVisorImagen::SetImagen(const QImage &imagen)
{
    m_imagen = imagen;
    setText(QString());
    Pintar();
}

// The pixmap is cleared before the text is set, since a label holds one or the other and setting
// the pixmap last would wipe the text.
void TVisorImagen::SetTexto(const QString &texto)
{
    m_imagen = QImage();
    setPixmap(QPixmap());
    setText(texto);
}

// Scales from the full picture in m_imagen each time, so repeated resizing does not wear it down.
// A picture of 1600 by 1200 in a viewer of 400 by 240 is reduced by the smaller ratio, 0.2, to 320
// by 240.
void TVisorImagen::Pintar()
{
    setPixmap(m_imagen.isNull() ? QPixmap() : QPixmap::fromImage(m_imagen.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TVisorImagen::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    // Without a picture nothing is painted, because setting an empty pixmap would erase the text
    // being shown.
    if (!m_imagen.isNull()) Pintar();
}

void TVisorImagen::mouseDoubleClickEvent(QMouseEvent *) { emit DobleClick(); }

// ---------------------------------------------------------------------------

TFImagenABM::TFImagenABM(QWidget *parent) : TFDialogoBaseMDI(parent), m_cargador(new TCargadorImagenes(this))
{
    ETitulo = new QLineEdit(Cuerpo());
    LimitarTexto(ETitulo, QStringLiteral("Imagenes"), QStringLiteral("titulo"));
    auto *grupo = new QGroupBox(QStringLiteral("Vista en miniatura"), Cuerpo());
    IImagen = new TVisorImagen(grupo);
    IImagen->setMinimumSize(320, 240);
    (new QVBoxLayout(grupo))->addWidget(IImagen);
    CBPrincipal = new QCheckBox(QStringLiteral("Utilizar como foto principal ( se imprime en ficha )"), Cuerpo());
    CBPublicarEnWeb = new QCheckBox(QStringLiteral("Publicar en la Web"), Cuerpo());
    // This default matters in a new picture, where Inicializar returns before touching the boxes.
    CBPublicarEnWeb->setChecked(true);
    ABuscarImagen = new QAction(QStringLiteral("Cargar Imagen"), this);
    connect(ABuscarImagen, &QAction::triggered, this, &TFImagenABM::ABuscarImagenExecute);
    auto *boton = new QToolButton(Cuerpo());
    boton->setDefaultAction(ABuscarImagen);
    auto *l = new QVBoxLayout(Cuerpo());
    l->addWidget(new QLabel(QStringLiteral("Título:"), Cuerpo()));
    l->addWidget(ETitulo);
    l->addWidget(grupo, 1);
    l->addWidget(CBPrincipal);
    l->addWidget(CBPublicarEnWeb);
    l->addWidget(boton);
    connect(m_cargador, &TCargadorImagenes::Cargada, this, [this](int, const QImage &img, int) { IImagen->SetImagen(img); });
}

// Mode A means a new picture and anything else a modification. The code and the occupied routes
// are stored in both modes, since ElegirArchivo needs them. In a modification m_ruta starts as the
// stored route and stays so until another file is chosen.
void TFImagenABM::Inicializar(QChar modo, const QString &titulo, const QString &rutaOrigen, const QString &ruta, const QString &codigo,
                              bool fotoPrincipal, bool publicarEnWeb, const QStringList &ocupadas)
{
    m_codigo = codigo;
    m_ocupadas = ocupadas;
    if (modo == u'A') {
        SetTitulo(QStringLiteral("Nueva Imagen"));
        return;
    }
    SetTitulo(QStringLiteral("Modificación de la Imagen"));
    ETitulo->setText(titulo);
    CBPrincipal->setChecked(fotoPrincipal);
    CBPublicarEnWeb->setChecked(publicarEnWeb);
    m_ruta = ruta;
    // A file chosen earlier and not yet saved shows rather than the stored copy.
    m_cargador->Pedir(!rutaOrigen.isEmpty() && QFileInfo::exists(rutaOrigen) ? rutaOrigen : ruta, codigo);
}

// Call it after Inicializar: the kind of picture fixes both flags and the caption, overriding the
// values given there, and the boxes are hidden because the user no longer decides them. The kind's
// title is only a default for a blank one, so an existing title survives.
void TFImagenABM::Configurar(TTipo tipo)
{
    const ImagenABM::TConfiguracion c = ImagenABM::Configuracion(tipo);
    CBPrincipal->setChecked(c.principal);
    CBPublicarEnWeb->setChecked(c.publicarEnWeb);
    CBPrincipal->hide();
    CBPublicarEnWeb->hide();
    SetTitulo(c.titulo);
    if (ETitulo->text().trimmed().isEmpty()) ETitulo->setText(c.titulo);
}

void TFImagenABM::ABuscarImagenExecute()
{
    const QString archivo = Mensajes::ElegirArchivo(IServicioMensajes::TTipo::AbrirArchivo, QStringLiteral("Cargar Imagen"), Documentos(), FiltroJpg);
    if (!archivo.isEmpty()) ElegirArchivo(archivo);
}

bool TFImagenABM::ElegirArchivo(const QString &archivo)
{
    try {
        // If Elegir throws, the assignment does not happen: the earlier choice, its route and the
        // picture on screen all stay as they were.
        m_eleccion = ImagenABM::Elegir(m_codigo, archivo, m_ocupadas);
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return false;
    }
    // Inicializar may have asked the loader for the stored picture. It is told to forget that
    // first, because an answer through Cargada would cover the file just chosen.
    m_cargador->Olvidar();
    IImagen->SetImagen(m_eleccion.imagen);
    m_ruta = m_eleccion.ruta;
    return true;
}

void TFImagenABM::AAceptarExecute()
{
    // Any error keeps the dialog open and m_datos unchanged.
    const QStringList errores = ImagenABM::Validar(ETitulo->text(), m_ruta, m_eleccion.rutaOrigen);
    if (!errores.isEmpty()) {
        Mensajes::ListaErrores(errores);
        return;
    }
    // The picture itself is written by the caller, and kept aside until the property is saved.
    m_datos = {ETitulo->text().trimmed(), m_eleccion.rutaOrigen, m_ruta, CBPrincipal->isChecked(), CBPublicarEnWeb->isChecked(),
               m_eleccion.imagen};
    accept();
}

// ---------------------------------------------------------------------------

TFPreviewImagen::TFPreviewImagen(QWidget *parent) : TFDialogoBaseMDI(parent), m_cargador(new TCargadorImagenes(this))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    TBBotones->hide();
    IImagen = new TVisorImagen(Cuerpo());
    IImagen->setMinimumSize(640, 480);
    (new QVBoxLayout(Cuerpo()))->addWidget(IImagen);
    connect(m_cargador, &TCargadorImagenes::Cargada, this, [this](int, const QImage &img, int) { IImagen->SetImagen(img); });
}

void TFPreviewImagen::MostrarImagen(const QString &ruta, const QString &codigo) { m_cargador->Pedir(ruta, codigo); }

// ---------------------------------------------------------------------------

TSolapaImagenes::TSolapaImagenes(TDM_Inmuebles *dm, std::function<QString()> codigo, QWidget *parent)
    : QTabWidget(parent), m_dm(dm), m_codigo(std::move(codigo)), m_cargador(new TCargadorImagenes(this))
{
    // Created before the pages because CrearPagina puts it on a button of the public one.
    AAltaMultipleImagenes = new QAction(QStringLiteral("Agregar varias imágenes"), this);
    Escritura::Marcar(AAltaMultipleImagenes);
    connect(AAltaMultipleImagenes, &QAction::triggered, this, &TSolapaImagenes::AAltaMultipleImagenesExecute);
    // The order of these calls matters: currentIndex() is compared with the TPagina values and
    // also indexes Visores and the filters in FilaActual.
    addTab(CrearPagina(Principal, {}), QStringLiteral("Imagen principal"));
    addTab(CrearPagina(Publicas, QStringLiteral("Doble click sobre la imagen para ampliar")), QStringLiteral("Imágenes públicas"));
    addTab(CrearPagina(Privadas, QStringLiteral("Doble click sobre la imagen para ampliar")), QStringLiteral("Imágenes privadas"));
    addTab(CrearPagina(Mapa, QStringLiteral("La imagen del mapa se utiliza en los reportes imprimibles.")), QStringLiteral("Mapa"));
    // Connected after the tabs are added. Adding the first one already emits currentChanged, when
    // the other pages and viewers do not exist yet.
    connect(this, &QTabWidget::currentChanged, this, [this] { MostrarImagenActual(); });
    // The picture goes to the tab in front when it arrives, not to the one that asked for it. A
    // null image means there is nothing to show and becomes the text.
    connect(m_cargador, &TCargadorImagenes::Cargada, this, [this](int, const QImage &img, int) {
        TVisorImagen *v = Visores[currentIndex()];
        if (img.isNull()) v->SetTexto(SinImagenes);
        else v->SetImagen(img);
    });
}

QWidget *TSolapaImagenes::CrearPagina(TPagina p, const QString &nota)
{
    auto *pagina = new QWidget(this);
    auto *l = new QVBoxLayout(pagina);
    auto *botones = new QHBoxLayout;
    // The first entry spells out the pair type, from which the other two take theirs. Every page
    // gets its own three actions, so the four pages leave twelve in AccionesEdicion for
    // SoloLectura to hide.
    for (const auto &[texto, funcion] : {std::pair<QString, void (TSolapaImagenes::*)()>{QStringLiteral("Agregar"), &TSolapaImagenes::Agregar},
                                         {QStringLiteral("Modificar"), &TSolapaImagenes::ModificarActual},
                                         {QStringLiteral("Eliminar"), &TSolapaImagenes::EliminarActual}}) {
        auto *a = new QAction(texto, pagina);
        connect(a, &QAction::triggered, this, funcion);
        Escritura::Marcar(a);
        auto *b = new QToolButton(pagina);
        b->setDefaultAction(a);
        botones->addWidget(b);
        AccionesEdicion << a;
    }
    if (p == Publicas) {
        auto *b = new QToolButton(pagina);
        b->setDefaultAction(AAltaMultipleImagenes);
        botones->addWidget(b);
    }
    botones->addStretch();
    l->addLayout(botones);
    auto *centro = new QHBoxLayout;
    // Both grids look at the same DSImagenes, whose filter follows the tab in front. The main
    // picture and the map have no grid, and FilaActual takes the first row of their filter.
    if (p == Publicas || p == Privadas) {
        auto *grilla = NuevaVistaDeLectura(pagina, m_dm->DSImagenes);
        connect(grilla, &QTableView::clicked, this, [this] { MostrarImagenActual(); });
        (p == Publicas ? DBSGImagenesPublicas : DBSGImagenesPrivadas) = grilla;
        centro->addWidget(grilla, 1);
    }
    Visores[p] = new TVisorImagen(pagina);
    connect(Visores[p], &TVisorImagen::DobleClick, this, &TSolapaImagenes::IImagenDblClick);
    centro->addWidget(Visores[p], 2);
    l->addLayout(centro, 1);
    if (!nota.isEmpty()) l->addWidget(new QLabel(nota, pagina));
    if (p == Mapa) {
        PMapaServicio = new QWidget(pagina);
        l->addWidget(PMapaServicio);
    }
    return pagina;
}

void TSolapaImagenes::SoloLectura(bool soloLectura)
{
    for (QAction *a : AccionesEdicion) a->setVisible(!soloLectura);
    // Handled apart because CrearPagina does not add this action to AccionesEdicion.
    AAltaMultipleImagenes->setVisible(!soloLectura);
}

ImagenABM::TTipo TSolapaImagenes::TipoDePagina() const
{
    switch (currentIndex()) {
    case Principal: return TTipo::Principal;
    case Privadas: return TTipo::Privada;
    case Mapa: return TTipo::Ubicacion;
    default: return TTipo::Publica;
    }
}

// Returns a row of qImagenes, not of the grid, or -1 when the tab has no pictures. Although const,
// it sets the shared filter to the current tab, so calling it also changes what the grid lists. If
// the filter leaves rows 1 and 4 of the set, choosing the second line of the grid gives 4, and
// choosing none gives 1.
int TSolapaImagenes::FilaActual() const
{
    // Indexed by tab position: the private tab, at position 2, asks for filter 2, and the main
    // picture, at 0, asks for filter 3.
    static const int filtros[] = {3, 1, 2, 4};
    m_dm->FiltrarImagenes(filtros[currentIndex()]);
    if (m_dm->DSImagenes->rowCount() == 0) return -1;
    int fila = 0;
    const QTableView *g = currentIndex() == Publicas ? DBSGImagenesPublicas : currentIndex() == Privadas ? DBSGImagenesPrivadas : nullptr;
    // Read after filtering, since changing the filter can invalidate the grid's current index.
    if (g && g->currentIndex().isValid()) fila = g->currentIndex().row();
    return m_dm->DSImagenes->mapToSource(m_dm->DSImagenes->index(fila, 0)).row();
}

void TSolapaImagenes::MostrarImagenActual()
{
    const int fila = FilaActual();
    TVisorImagen *v = Visores[currentIndex()];
    if (fila < 0) {
        // With no row to show, an earlier request is dropped so that its picture does not replace
        // the text.
        m_cargador->Olvidar();
        v->SetTexto(SinImagenes);
        return;
    }
    // Blanks the previous picture while the new one is on its way.
    v->SetTexto(QString());
    const QString pendiente = ComoTexto(m_dm->qImagenes->Valor(fila, TDM_Inmuebles::ColumnaPendiente));
    const QString origen = ComoTexto(m_dm->qImagenes->Valor(fila, QStringLiteral("rutaOrigen")));
    const QString ruta = ComoTexto(m_dm->qImagenes->Valor(fila, QStringLiteral("ruta")));
    // The picture kept aside comes first, if its file exists. Next comes the file it was chosen
    // from, only while the set has unsaved changes and that file is still there. Otherwise the
    // stored route is used: once nothing is unsaved, an existing rutaOrigen no longer counts.
    if (!pendiente.isEmpty() && QFileInfo::exists(pendiente)) m_cargador->Pedir(pendiente, m_codigo());
    else m_cargador->Pedir(m_dm->qImagenes->HayCambios() && QFileInfo::exists(origen) ? origen : ruta, m_codigo());
}

void TSolapaImagenes::Agregar()
{
    const TTipo tipo = TipoDePagina();
    // ControlAlta answers with the reason for refusing, empty when the addition is allowed. Asking
    // before the dialog opens spares the user from filling it in for nothing.
    if (const QString motivo = ImagenABM::ControlAlta(*m_dm, tipo); !motivo.isEmpty()) {
        Mensajes::Informacion(motivo);
        return;
    }
    TFImagenABM d(this);
    d.Inicializar(u'A', {}, {}, {}, m_codigo(), false, true, ImagenABM::RutasOcupadas(*m_dm));
    d.Configurar(tipo);
    if (d.exec() != QDialog::Accepted) return;
    try {
        ImagenABM::Agregar(*m_dm, tipo, d.Datos());
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
    MostrarImagenActual();
}

void TSolapaImagenes::ModificarActual()
{
    const int fila = FilaActual();
    if (fila < 0) return;
    const auto v = [&](const char *c) { return m_dm->qImagenes->Valor(fila, QString::fromLatin1(c)); };
    // The row's own flags take part as well as the tab, so the kind being edited need not be the
    // tab's.
    const TTipo tipo = ImagenABM::TipoParaModificar(TipoDePagina(), v("fotoPrincipal"), v("mapa"));
    TFImagenABM d(this);
    d.Inicializar(u'M', ComoTexto(v("titulo")), ComoTexto(v("rutaOrigen")), ComoTexto(v("ruta")), m_codigo(), ComoBool(v("fotoPrincipal")),
                  ComoBool(v("publicarEnWeb")), ImagenABM::RutasOcupadas(*m_dm, fila));
    d.Configurar(tipo);
    if (d.exec() != QDialog::Accepted) return;
    try {
        // fila is a row of the set, so it does not depend on the filter or on the grid's selection
        // while the dialog is open.
        ImagenABM::Modificar(*m_dm, fila, tipo, d.Datos());
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
    MostrarImagenActual();
}

void TSolapaImagenes::EliminarActual()
{
    const int fila = FilaActual();
    // The row is checked first, so an empty tab asks nothing.
    if (fila < 0 || !Mensajes::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la imagen seleccionada ?"))) return;
    m_dm->qImagenes->Eliminar(fila); // the file stays on disk
    MostrarImagenActual();
}

void TSolapaImagenes::AAltaMultipleImagenesExecute()
{
    // Asks for the public kind directly, without TipoDePagina, because the button exists only on
    // the public page.
    if (const QString motivo = ImagenABM::ControlAlta(*m_dm, TTipo::Publica); !motivo.isEmpty()) {
        Mensajes::Informacion(motivo);
        return;
    }
    const QStringList archivos = Mensajes::ElegirArchivos(QStringLiteral("Agregar varias imágenes"), Documentos(), FiltroJpg);
    try {
        ImagenABM::AgregarVarias(*m_dm, m_codigo(), archivos);
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
    // Runs after a failure too, so the tab reflects whatever the set holds by then.
    MostrarImagenActual();
}

void TSolapaImagenes::IImagenDblClick()
{
    const int fila = FilaActual();
    if (fila < 0) return;
    TFPreviewImagen d(this);
    d.MostrarImagen(ComoTexto(m_dm->qImagenes->Valor(fila, QStringLiteral("ruta"))), m_codigo());
    d.exec();
}
