/*
 * Keeps the record of where the property is published, along with its web and classified-ad
 * settings. Publications are rows of qPublicaciones, added from a dialog, removed after a
 * confirmation and opened in the browser once their link passes a check. The settings below them
 * are columns of the property row: the check boxes come from Casilla and the ad text is bound by
 * Enlazar through its object name. The constructor creates the actions before the groups, because
 * CrearPublicaciones builds its buttons from them.
 */
#include "clients/windows/PaginaInmuebleInternet.h"
#include "base/Fabricante.h"
#include "base/Funciones.h"
#include "clients/rules/InmuebleABM.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/PublicacionInmuebleABM.h"
#include "db/FilasEnCache.h"
#include "session/FuncionesSesion.h"
#include "widgets/Escritura.h"
#include "widgets/FormBase.h"
#include "widgets/ZupelControles.h"
#include <QCheckBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TPaginaInmuebleInternet::TPaginaInmuebleInternet(TDM_Inmuebles *dm, QWidget *parent) : TPaginaInmueble(dm, parent)
{
    using P = TPaginaInmuebleInternet;
    AAgregarPublicacion = NuevaAccion(this, QStringLiteral("Agregar"), &P::AAgregarPublicacionExecute);
    AEliminarPublicacion = NuevaAccion(this, QStringLiteral("Eliminar"), &P::AEliminarPublicacionExecute);
    AIrAlaPublicacion = NuevaAccion(this, QStringLiteral("Ir a la publicación"), &P::AIrAlaPublicacionExecute);
    Escritura::Marcar({AAgregarPublicacion, AEliminarPublicacion});
    auto *v = new QVBoxLayout(this);
    v->addWidget(CrearPublicaciones(), 1);
    auto *interior = new QTabWidget(this);
    interior->addTab(CrearPublicacionWeb(interior), QStringLiteral("Publicación Web"));
    interior->addTab(CrearClasificados(interior), QStringLiteral("Clasificados"));
    v->addWidget(interior);
}

// Needs the three actions to exist already, since Boton attaches each one as the button's default
// action. The grid takes the spare height through its stretch of 1.
QWidget *TPaginaInmuebleInternet::CrearPublicaciones()
{
    auto *g = new QGroupBox(QStringLiteral("Detallar dónde está publicado el inmueble:"), this);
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
    return g;
}

QWidget *TPaginaInmuebleInternet::CrearPublicacionWeb(QWidget *padre)
{
    auto *web = new QWidget(padre);
    auto *wv = new QVBoxLayout(web);
    wv->addWidget(new QLabel(QStringLiteral("Delegar en Varentis la publicación de su propiedad:"), web));
    // The first argument is the column: it becomes the object name and is also the key Casilla
    // writes 1 or 0 to, so renaming it changes where the value is stored.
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
    // Without a configured portal the tab simply has no link line.
    if (!portal.isEmpty()) {
        // The label renders HTML, so the address is escaped before it is inserted: an "&" in it
        // becomes "&amp;". One arg call fills both %1 places, the target and the visible text.
        auto *enlace = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(portal.toHtmlEscaped()), web);
        enlace->setOpenExternalLinks(true);
        wv->addWidget(enlace);
    }
    return web;
}

QWidget *TPaginaInmuebleInternet::CrearClasificados(QWidget *padre)
{
    auto *clasif = new QWidget(padre);
    auto *cf = new QFormLayout(clasif);
    auto *aviso = new TDBZupelEdit(clasif);
    // This name is the whole link to the data: Enlazar skips edits whose object name is empty, and
    // the ad would then be neither loaded nor stored.
    aviso->setObjectName(QStringLiteral("aviso"));
    cf->addRow(QStringLiteral("Aviso:"), aviso);
    CBPublicarEnDiario = Casilla(QStringLiteral("publicarEnDiario"), QStringLiteral(" Este inmueble será publicado en avisos clasificados"), clasif);
    cf->addRow(CBPublicarEnDiario);
    return clasif;
}

void TPaginaInmuebleInternet::Mostrar(QChar modo, bool limitada)
{
    TPaginaInmueble::Mostrar(modo, limitada);
    // Outside view mode the three buttons stay visible, even with an empty list;
    // AIrAlaPublicacionExecute then finds no current row and returns.
    if (!Detalle()) return;
    BAgregarPublicacion->hide();
    BEliminarPublicacion->hide();
    // Opening a link changes nothing, so view mode keeps this button, provided there is a
    // publication to open.
    BIrALaPublicacion->setVisible(m_dm->qPublicaciones->Filas() > 0);
}

void TPaginaInmuebleInternet::AAgregarPublicacionExecute()
{
    TFPublicacionInmuebleABM d(this);
    d.Inicializar(u'A', -1);
    if (d.exec() != QDialog::Accepted) return;
    // The keys are the column names of qPublicaciones; "link" is the one AIrAlaPublicacionExecute
    // reads back.
    QVariantMap f = {{QStringLiteral("portal"), d.Portal()}, {QStringLiteral("link"), d.Link()}};
    // Has to run before Agregar, so that the row is added with its audit fields for an insertion.
    SetCamposAuditoria(f, u'A');
    m_dm->qPublicaciones->Agregar(f);
}

void TPaginaInmuebleInternet::AEliminarPublicacionExecute()
{
    const int f = Fila(DBGPublicaciones);
    // Checked before asking, so the user is not asked to confirm a removal when no row is current.
    if (f < 0) return;
    if (TFFormBase::Confirmar(QStringLiteral("¿ Realmente desea ELIMINAR la publicación seleccionada ?"))) m_dm->qPublicaciones->Eliminar(f);
}

void TPaginaInmuebleInternet::AIrAlaPublicacionExecute()
{
    const int f = Fila(DBGPublicaciones);
    if (f < 0) return;
    // Only a web page goes to the browser: a stored path or another kind of
    // address could start a program on this desk.
    QString motivo;
    // An invalid url means the link was refused, and motivo then holds the text shown to the user.
    const QUrl url = InmuebleABM::LinkNavegable(ComoTexto(m_dm->qPublicaciones->Valor(f, QStringLiteral("link"))), motivo);
    if (!url.isValid()) {
        TFFormBase::MensajeInformacion(motivo);
        return;
    }
    QDesktopServices::openUrl(url);
}
