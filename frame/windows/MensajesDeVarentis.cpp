/*
 * Lists the notices of the current company in a sortable table and shows the clicked one in a
 * panel below it, with its text and link. Inicializar loads m_avisos and fills the table; m_actual
 * then remembers which notice is open, as an index into that list and not as a table row. The link
 * opens through the desktop, and the contact action goes through the mail service registered in
 * TFModuleMain.
 */
#include "windows/MensajesDeVarentis.h"
#include "base/Fabricante.h"
#include "session/Globales.h"
#include "widgets/Escritorio.h"
#include "widgets/EtiquetaEnlace.h"
#include "windows/ModuleMain.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TFMensajesDeVarentis::TFMensajesDeVarentis(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FMensajesDeVarentis"));
    SetTitulo(QStringLiteral("Mensajes de Varentis"));
    setWindowTitle(Titulo());
    // The base's button bar is not used here; the window builds its own at the bottom, with
    // contact and close.
    TBBotones->hide();
    auto *l = new QVBoxLayout(Cuerpo());
    LEncabezado = new QLabel(QStringLiteral("Usted tiene mensajes de Varentis"), Cuerpo());
    LEncabezado->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt;"));
    LEncabezado->hide();
    l->addWidget(LEncabezado);
    DBSG = new QTableWidget(0, 3, Cuerpo());
    DBSG->setObjectName(QStringLiteral("DBSG"));
    DBSG->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Asunto"),
                                     QStringLiteral("Mensaje ( clic para ver detalles )")});
    DBSG->setToolTip(QStringLiteral("Haga click en el mensaje para ver más detalles."));
    DBSG->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBSG->horizontalHeader()->setStretchLastSection(true);
    DBSG->setSortingEnabled(true);
    l->addWidget(DBSG, 1);
    // The signal's column is dropped, so a click on any cell of a row opens its notice.
    connect(DBSG, &QTableWidget::cellClicked, this, [this](int fila) { DBSGCellClick(fila); });

    panelABM = new QWidget(Cuerpo());
    auto *pl = new QVBoxLayout(panelABM);
    auto *cabecera = new QHBoxLayout;
    LTitulo = new QLabel(panelABM);
    LTitulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto *cruz = new QPushButton(QStringLiteral("✕"), panelABM);
    cruz->setObjectName(QStringLiteral("ICruz1"));
    cruz->setFlat(true);
    connect(cruz, &QPushButton::clicked, this, [this] { ICruz1Click(); });
    cabecera->addWidget(LTitulo, 1);
    cabecera->addWidget(cruz);
    pl->addLayout(cabecera);
    DBMemo = new QPlainTextEdit(panelABM);
    DBMemo->setReadOnly(true);
    pl->addWidget(DBMemo);
    pl->addWidget(new QLabel(QStringLiteral("Link relacionado ( clic para ingresar ):"), panelABM));
    DBText1 = new TEtiquetaEnlace(QString(), panelABM);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    connect(DBText1, &TEtiquetaEnlace::Clic, this, [this] { DBText1Click(); });
    pl->addWidget(DBText1);
    panelABM->hide();
    l->addWidget(panelABM);

    auto *barra = new QToolBar(Cuerpo());
    AContacto = barra->addAction(QStringLiteral("Contactarse con Varentis"));
    AContacto->setObjectName(QStringLiteral("AContacto"));
    connect(AContacto, &QAction::triggered, this, [this] { AContactoExecute(); });
    QAction *cerrar = barra->addAction(QStringLiteral("Cerrar"));
    connect(cerrar, &QAction::triggered, this, &QDialog::reject);
    l->addWidget(barra);
    resize(720, 460);
}

void TFMensajesDeVarentis::Inicializar()
{
    m_avisos = AvisosVarentis::Listar(UsuarioActual.idEmpresa);
    // With sorting on, setting a cell in the sorted column can move its row at once, and the next
    // setItem for row i would land on another notice. It goes back on once the table is full.
    DBSG->setSortingEnabled(false);
    DBSG->setRowCount(int(m_avisos.size()));
    for (int i = 0; i < m_avisos.size(); ++i) {
        const TAvisoVarentis &a = m_avisos[i];
        auto *fecha = new QTableWidgetItem(a.fecha.toString(QStringLiteral("dd/MM/yyyy")));
        fecha->setData(Qt::UserRole, i); // the notice, whatever the sort order
        DBSG->setItem(i, 0, fecha);
        DBSG->setItem(i, 1, new QTableWidgetItem(a.titulo));
        DBSG->setItem(i, 2, new QTableWidgetItem(a.DescCorta()));
    }
    DBSG->setSortingEnabled(true);
    LEncabezado->setVisible(!m_avisos.isEmpty());
    panelABM->hide();
    // The old index belonged to the previous list, so a reload must forget it.
    m_actual = -1;
}

void TFMensajesDeVarentis::DBSGCellClick(int fila)
{
    // The index is stored in the first column whatever cell was clicked. If sorting has brought
    // notice 3 to the top, a click on row 0 still gives m_actual = 3. A row without an item is
    // ignored.
    const QTableWidgetItem *item = DBSG->item(fila, 0);
    if (!item) return;
    m_actual = item->data(Qt::UserRole).toInt();
    const TAvisoVarentis &a = m_avisos[m_actual];
    // isNull() is true for a title that was not set, but not for an empty string: the second is
    // shown empty, without the substitute.
    LTitulo->setText(a.titulo.isNull() ? QStringLiteral("Mensaje") : a.titulo);
    DBMemo->setPlainText(a.descripcion);
    DBText1->setText(a.link);
    panelABM->show();
}

// Only the panel goes away; m_actual keeps the last notice opened.
void TFMensajesDeVarentis::ICruz1Click() { panelABM->hide(); }

void TFMensajesDeVarentis::DBText1Click()
{
    if (m_avisos.isEmpty()) return;
    // With no notice opened yet, the first of the loaded list is used, which need not be the top
    // row after sorting.
    const int i = m_actual >= 0 ? m_actual : 0;
    if (!Escritorio::AbrirEnlace(m_avisos[i].link))
        MensajeInformacion(QStringLiteral("No fue posible acceder al link relacionado, por favor ingrese a ") + Fabricante::UrlWeb()
                           + QStringLiteral(" para más información"));
}

void TFMensajesDeVarentis::AContactoExecute()
{
    // An unset service is skipped without a message, and so is a false result; the thanks appear
    // only when the service returns true.
    const auto &servicio = TFModuleMain::Servicios().MailContacto;
    if (servicio && servicio(this, TFModuleMain::MailSoporte()))
        MensajeInformacion(QStringLiteral("Gracias por contactarnos! Se envió correctamente el mail, en breve nos comunicaremos con usted."));
}
