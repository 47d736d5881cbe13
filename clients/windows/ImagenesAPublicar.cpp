/*
 * Lists the pictures with their upload state and runs the upload on a worker thread. Correr copies
 * the rows and the connection settings and starts the thread; the worker calls back through events
 * queued to this object, so MarcarSincronizada, MostrarAvance and Terminado run on the window's
 * thread. Terminado joins the thread, reports the result and reloads the list through
 * AProcesarExecute. Two members carry the state of a run: m_hilo is non-null from start to
 * Terminado, and the atomic m_detener asks the worker to stop. It has to be cleared before Correr,
 * because a stopped run leaves it set.
 */
#include "clients/windows/ImagenesAPublicar.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Escritura.h"
#include "base/Claves.h"
#include "base/Error.h"
#include "clients/windows/InmuebleABM.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "widgets/TFMensajes.h"
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

using namespace ImagenesAPublicar;

namespace {
// The state icons, drawn here: a green disc with a tick, a red disc with a cross.
QPixmap Icono(bool sincronizada, int lado)
{
    // The shapes scale with lado. At 20 pixels the pen is 2.5 wide and the cross runs from 6 to
    // 14; at 8 pixels the pen would be 1, so the floor of 1.5 applies. The one-pixel margin keeps
    // the smooth edge of the disc inside the pixmap.
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(sincronizada ? QColor(0x2e, 0x9e, 0x44) : QColor(0xd0, 0x31, 0x2d));
    g.drawEllipse(QRectF(1, 1, lado - 2, lado - 2));
    g.setPen(QPen(Qt::white, qMax(1.5, lado / 8.0), Qt::SolidLine, Qt::RoundCap));
    const qreal a = lado * 0.3, b = lado * 0.7;
    if (sincronizada) g.drawPolyline(QPolygonF{{a, lado * 0.52}, {lado * 0.45, b}, {b, a}});
    else {
        g.drawLine(QPointF(a, a), QPointF(b, b));
        g.drawLine(QPointF(a, b), QPointF(b, a));
    }
    return p;
}

class TDelegadoEstado : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // The base class paints first, so the selection background lies under the icon instead of
        // over it.
        QStyledItemDelegate::paint(p, o, i);
        const int lado = o.rect.height();
        // The state is asked for while the cell is painted. The icon is a square as high as the
        // row: with rows of 20 pixels it fits the column of 24.
        p->drawPixmap(QRect(o.rect.left(), o.rect.top(), lado, lado), Icono(i.data(Qt::UserRole).toBool(), lado));
    }
};

void MostrarLineas(const QStringList &lineas, const QString &link = {})
{
    // Without a link the plain error list is enough; TFMensajes is used when there is a solution
    // link to offer with the lines.
    if (link.isEmpty()) {
        Mensajes::ListaErrores(lineas);
        return;
    }
    TFMensajes m;
    m.AgregarMensajes(lineas, true);
    m.SetLinkSolucion(link);
    m.exec();
}
}

TFImagenesAPublicar::TFImagenesAPublicar(QWidget *parent) : TFFormBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Listado de imagenes a publicar en Web"));
    SetTitulo(QStringLiteral("Listado de imagenes a publicar en Web"));
    qInforme = new TModelo(this);
    // Adding the action to the window makes its shortcut work, and the context limits F5 to when
    // the focus is in this window or one of its children.
    auto accion = [this](const QString &texto, void (TFImagenesAPublicar::*f)()) {
        auto *a = new QAction(texto, this);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, f);
        addAction(a);
        return a;
    };
    AProcesar = accion(QStringLiteral("Actualizar"), &TFImagenesAPublicar::AProcesarExecute);
    AProcesar->setShortcut(Qt::Key_F5);
    ASincronizar = accion(QStringLiteral("Sincronizar Imágenes"), &TFImagenesAPublicar::ASincronizarExecute);
    ASincronizarImagen = accion(QStringLiteral("Sincronizar solo la imagen seleccionada"), &TFImagenesAPublicar::SincronizarImagenSeleccionada);
    ADetener = accion(QStringLiteral("Detener"), &TFImagenesAPublicar::Detener);
    ADetener->setEnabled(false);
    AVerInmueble = accion(QStringLiteral("Ver Detalles del Inmueble"), &TFImagenesAPublicar::AVerInmuebleExecute);
    Escritura::Marcar({ASincronizar, ASincronizarImagen});

    auto *barra = new QToolBar(Cuerpo());
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addAction(ASincronizar);
    barra->addAction(ADetener);
    barra->addAction(AProcesar);
    CBSoloWeb = new QCheckBox(QStringLiteral("Solo sincronizar imágenes a publicar en la web"), Cuerpo());
    // clicked answers to the user and not to setChecked, so setting the box from code does not
    // reload the list.
    connect(CBSoloWeb, &QCheckBox::clicked, this, &TFImagenesAPublicar::AProcesarExecute);

    DBSGInforme = NuevaVistaDeLectura(Cuerpo(), qInforme, {.numerosDeFila = false});
    DBSGInforme->setItemDelegateForColumn(TModelo::Estado, new TDelegadoEstado(DBSGInforme));
    DBSGInforme->verticalHeader()->setDefaultSectionSize(20);
    DBSGInforme->setColumnWidth(TModelo::Estado, 24);
    DBSGInforme->setColumnWidth(TModelo::Ruta, 300);
    DBSGInforme->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBSGInforme, &QTableView::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu m(this);
        m.addAction(ASincronizarImagen);
        m.addAction(AVerInmueble);
        // The view gives the menu position in viewport coordinates, so the viewport and not the
        // view has to map it.
        m.exec(DBSGInforme->viewport()->mapToGlobal(p));
    });
    connect(DBSGInforme, &QTableView::doubleClicked, this, &TFImagenesAPublicar::AVerInmuebleExecute);

    auto *leyenda = new QHBoxLayout;
    for (bool s : {true, false}) {
        auto *i = new QLabel(Cuerpo());
        i->setPixmap(Icono(s, 16));
        leyenda->addWidget(i);
        leyenda->addWidget(new QLabel(s ? QStringLiteral("Imagen sincronizada") : QStringLiteral("Imagen NO sincronizada"), Cuerpo()));
    }
    leyenda->addStretch();
    auto *nota = new QLabel(QStringLiteral("Para poder visualizar sus imágenes de inmuebles desde otras PCs ( o Internet ), es necesario "
                                           "que las sincronice mediante este proceso."),
                            Cuerpo());
    nota->setWordWrap(true);

    PProgreso = new QWidget(Cuerpo());
    auto *pg = new QHBoxLayout(PProgreso);
    GProgreso = new QProgressBar(PProgreso);
    GImagenActual = new QProgressBar(PProgreso);
    GImagenActual->setRange(0, 100);
    LProcesadas = new QLabel(PProgreso);
    pg->addWidget(new QLabel(QStringLiteral("Progreso de sincrozinación:"), PProgreso));
    pg->addWidget(GProgreso, 2);
    pg->addWidget(new QLabel(QStringLiteral("Imágenes procesadas"), PProgreso));
    pg->addWidget(LProcesadas);
    pg->addWidget(new QLabel(QStringLiteral("Imagen actual:"), PProgreso));
    pg->addWidget(GImagenActual, 1);

    auto *l = new QVBoxLayout(Cuerpo());
    l->addWidget(barra);
    l->addWidget(CBSoloWeb);
    l->addWidget(DBSGInforme, 1);
    l->addLayout(leyenda);
    l->addWidget(nota);
    l->addWidget(PProgreso);
}

TFImagenesAPublicar::~TFImagenesAPublicar()
{
    // The worker uses this object and the address of m_detener, so both must outlive it. Deleting
    // a QThread that still runs ends the program, hence the wait before the delete.
    m_detener = true;
    if (m_hilo) {
        m_hilo->wait();
        delete m_hilo;
    }
}

void TFImagenesAPublicar::FormShowPrimeraVez()
{
    TFFormBaseMDI::FormShowPrimeraVez();
    AProcesarExecute();
}

void TFImagenesAPublicar::FormClose(QCloseEvent *e)
{
    // A run in progress is stopped after its current file; the window waits for it.
    if (m_hilo) {
        m_detener = true;
        // The thread object is not deleted here: m_hilo stays set until the queued Terminado or
        // the destructor frees it.
        m_hilo->wait();
    }
    TFFormBaseMDI::FormClose(e);
}

void TFImagenesAPublicar::AProcesarExecute()
{
    try {
        // If Leer throws, SetFilas is not reached and the grid keeps its former rows. A reload
        // during a run does not disturb the worker, which holds its own copy of the rows.
        qInforme->SetFilas(Leer(CBSoloWeb->isChecked()));
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
    ASincronizar->setEnabled(!Sincronizando() && qInforme->rowCount() > 0);
}

void TFImagenesAPublicar::ASincronizarExecute()
{
    if (Mensajes::Confirmar(QStringLiteral("ATENCIÓN! Sincronizar las imágenes puede demorar varios minutos.\n"
                                           "¿ Desea ejecutar la operación y esperar a que finalice ?")))
        SincronizarImagenes();
}

void TFImagenesAPublicar::SincronizarImagenes()
{
    if (Sincronizando()) return;
    m_detener = false;
    Correr(qInforme->Filas(), false);
}

void TFImagenesAPublicar::SincronizarImagenSeleccionada()
{
    const QModelIndex i = DBSGInforme->currentIndex();
    if (Sincronizando() || qInforme->rowCount() == 0) return;
    // With no current row the first one is taken. The check above guarantees that row 0 exists.
    const TFila &f = qInforme->Fila(i.isValid() ? i.row() : 0);
    if (TextoEstado(f) == NoExiste) {
        Mensajes::Informacion(NoExiste);
        return;
    }
    m_detener = false;
    Correr({f}, true);
}

void TFImagenesAPublicar::Correr(const QVector<TFila> &filas, bool unaFila)
{
    TConfiguracion c;
    try {
        // A password that cannot be decrypted is reported as a connection failure. No thread
        // exists yet, so Terminado skips the join and just shows the error and restores the
        // window.
        c.servidor = {ParametrosEmpresa.ftpHost, ParametrosEmpresa.ftpUser, Claves::DescifrarSecreto(ParametrosEmpresa.ftpPassword)};
    } catch (const EZupel &e) {
        Terminado({false, true, e.Mensaje(), 0}, unaFila, DBSGInforme->currentIndex().row());
        return;
    }
    c.idEmpresa = UsuarioActual.idEmpresa;
    ASincronizar->setEnabled(false);
    // The stop button is offered for a full run and stays off for a single picture.
    ADetener->setEnabled(!unaFila);
    // A range of 0 to 0 would turn the bar into a busy indicator, so an empty list still gets a
    // maximum of 1.
    GProgreso->setRange(0, qMax(1, int(filas.size())));
    GProgreso->setValue(0);
    GImagenActual->setValue(0);
    LProcesadas->clear();
    PProgreso->show();
    // The row is noted before the run because the reload in Terminado replaces the rows; it is -1
    // when nothing is current.
    const int filaActual = DBSGInforme->currentIndex().row();
    m_hilo = QThread::create([this, filas, c, unaFila, filaActual] {
        const TResultado r = Sincronizar(
            filas, c,
            [this](int id) {
                QMetaObject::invokeMethod(this, [id] { MarcarSincronizada(id); }, Qt::QueuedConnection);
            },
            [this](const TAvance &a) { QMetaObject::invokeMethod(this, [this, a] { MostrarAvance(a); }, Qt::QueuedConnection); },
            &m_detener);
        // Posted last by the worker, so the marks and progress it queued earlier are delivered
        // before Terminado runs.
        QMetaObject::invokeMethod(this, [this, r, unaFila, filaActual] { Terminado(r, unaFila, filaActual); }, Qt::QueuedConnection);
    });
    m_hilo->start();
}

void TFImagenesAPublicar::MostrarAvance(const TAvance &a)
{
    GProgreso->setValue(a.procesadas);
    LProcesadas->setText(QLocale().toString(a.procesadas));
    GImagenActual->setValue(a.porcentajeArchivo);
}

void TFImagenesAPublicar::Detener() { m_detener = true; }

void TFImagenesAPublicar::Terminado(const TResultado &r, bool unaFila, int filaActual)
{
    if (m_hilo) {
        // The worker posts this call just before it returns and may still be finishing, so it is
        // joined before the delete.
        m_hilo->wait();
        delete m_hilo;
        m_hilo = nullptr;
    }
    ADetener->setEnabled(false);
    // A stopped run empties the bars just as a failed one does, even when r.ok is true.
    if (!r.ok || m_detener) {
        GProgreso->setValue(0);
        GImagenActual->setValue(0);
    } else {
        GProgreso->setValue(GProgreso->maximum());
    }
    if (!r.ok && r.conexion) {
        MostrarLineas(LineasErrorConexion(r.error));
        if (unaFila) Mensajes::Informacion(QStringLiteral("No se pudo sincronizar las imágenes en la Web. Consulte al administrador."));
    } else if (!r.ok) {
        // An upload error comes with the firewall help link; a connection error is shown without
        // one.
        MostrarLineas(LineasErrorSubida(r.error), AyudaFirewall());
    }
    if (unaFila) PProgreso->hide();
    AProcesarExecute(); // the marks set so far show; the button comes back
    // The selection returns by row number, so it is checked against the reloaded list, which may
    // be shorter.
    if (filaActual >= 0 && filaActual < qInforme->rowCount()) DBSGInforme->selectRow(filaActual);
    emit SincronizacionTerminada(r.ok);
}

void TFImagenesAPublicar::AVerInmuebleExecute()
{
    const QModelIndex i = DBSGInforme->currentIndex();
    if (qInforme->rowCount() == 0 || !i.isValid()) return;
    const int fila = i.row();
    TFInmuebleABM d(this);
    try {
        d.Inicializar(u'M', qInforme->Fila(fila).idInmueble);
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return;
    }
    d.SetSolapaActiva(TFInmuebleABM::Imagenes);
    if (d.exec() == QDialog::Accepted) AProcesarExecute();
    // Accepting the editor reloads the list, so the saved row may no longer exist.
    if (fila < qInforme->rowCount()) DBSGInforme->selectRow(fila);
}
