/*
 * Runs a lookup as a loop between the search controls and one query: typing or choosing another
 * field goes through AProcesarBusquedaExecute to AbrirTabla, which writes the search into the
 * template of qDatos and reopens it. Abierta then leads to qDatosAfterOpen, which shows either the
 * grid or the empty notice. The first show starts the loop through Inicializar, where the
 * subclass's configuration must come before the first open. Acceptance ends it, leaving the grid's
 * current row as the answer.
 */
#include "widgets/LargoTexto.h"
#include "widgets/FormBaseBuscar.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "session/Globales.h"
#include "widgets/Mensajes.h"
#include "widgets/Teclado.h"
#include "widgets/ZupelControles.h"
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStandardItemModel>

TFFormBaseBuscar::TFFormBaseBuscar(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Titulo Busqueda ..."));
    TBBotones->setVisible(false);
    Escritura::NoEscribe(AAceptar); // chooses a row
    CDSCamposDeBusqueda = new QStandardItemModel(0, 2, this);
    qDatos = new TConsultaLista(this);
    auto *g = new QGridLayout(Cuerpo());
    g->addWidget(new QLabel(QStringLiteral("Buscar en:"), Cuerpo()), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Texto a Buscar:"), Cuerpo()), 0, 1);
    DBMLCamposDeBusqueda = new TDBZupelLookupComboBox(Cuerpo());
    DBMLCamposDeBusqueda->SetLista(CDSCamposDeBusqueda, 0, 1);
    g->addWidget(DBMLCamposDeBusqueda, 1, 0);
    MEpatron = new TZupelEdit(Cuerpo());
    LimitarTexto(MEpatron, 0); // a text searched for, stored nowhere
    Teclado::SetTag(MEpatron, 1); // Enter accepts here
    MEpatron->installEventFilter(this);
    g->addWidget(MEpatron, 1, 1);
    LSinRegistros = new QLabel(QStringLiteral("No se encontraron registros"), Cuerpo());
    LSinRegistros->setAlignment(Qt::AlignCenter);
    DBSG = new TDBSortGrid(Cuerpo());
    DBSG->setModel(qDatos);
    DBSG->setToolTip(QStringLiteral("Presione Doble Click o Enter para selecionar el elemento."));
    g->addWidget(LSinRegistros, 2, 0, 1, 2);
    g->addWidget(DBSG, 2, 0, 1, 2);
    g->setRowStretch(2, 1);
    AProcesarBusqueda = new QAction(this);
    AConfigurarBusqueda = new QAction(this);
    connect(AProcesarBusqueda, &QAction::triggered, this, [this] { AProcesarBusquedaExecute(); });
    connect(AConfigurarBusqueda, &QAction::triggered, this, [this] { AConfigurarBusquedaExecute(); });
    // While m_inicializada is false, a pattern set by the configuration does not open the query;
    // Inicializar opens it once, after all is set.
    connect(MEpatron, &QLineEdit::textChanged, this, [this] {
        if (m_inicializada) AProcesarBusquedaExecute();
    });
    connect(DBMLCamposDeBusqueda, &QComboBox::activated, this, [this] { AProcesarBusquedaExecute(); });
    connect(DBSG, &QAbstractItemView::doubleClicked, this, [this] { AAceptarExecute(); });
    connect(DBSG, &TDBSortGrid::EnterPresionado, this, [this] { AAceptarExecute(); });
    connect(qDatos, &TConsultaLista::Abierta, this, [this] { qDatosAfterOpen(); });
    // Queued, so the modal message opens from the event loop and not inside the read that failed.
    connect(qDatos, &TConsultaLista::ErrorAlLeer, this, [](const QString &m) { Mensajes::Error(m); }, Qt::QueuedConnection);
    resize(640, 420);
}

bool TFFormBaseBuscar::eventFilter(QObject *o, QEvent *e)
{
    if (o == MEpatron && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            AAceptarExecute();
            // The key is consumed here, so neither the edit nor the dialog handles the same Enter
            // again.
            return true;
        }
    }
    return TFDialogoBaseMDI::eventFilter(o, e);
}

void TFFormBaseBuscar::Inicializar()
{
    if (m_inicializada) return;
    AConfigurarBusquedaExecute();
    // Read after the configuration, so it holds the subclass's SQL. These virtual calls belong
    // here, since from the constructor they would not reach the subclass.
    SQLOriginal = qDatos->Plantilla().SQL();
    AbrirTabla();
    m_inicializada = true;
}

void TFFormBaseBuscar::FormShowPrimeraVez()
{
    Inicializar();
    TFDialogoBaseMDI::FormShowPrimeraVez();
    MEpatron->setFocus();
}

void TFFormBaseBuscar::AgregarCampoBusqueda(const QString &campo, const QString &descripcion)
{
    CDSCamposDeBusqueda->appendRow({new QStandardItem(campo), new QStandardItem(descripcion)});
}

// An empty name becomes a null QVariant, not an empty string.
void TFFormBaseBuscar::SetCampoBusqueda(const QString &campo) { DBMLCamposDeBusqueda->SetValor(campo.isEmpty() ? QVariant() : campo); }

void TFFormBaseBuscar::AProcesarBusquedaExecute() { AbrirTabla(); }

void TFFormBaseBuscar::AbrirTabla()
{
    qDatos->Plantilla().SetBusqueda(DBMLCamposDeBusqueda->Valor().toString(), MEpatron->text());
    qDatos->Plantilla().SetParametro(QStringLiteral("idEmpresa"), UsuarioActual.idEmpresa);
    try {
        qDatos->Abrir();
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
    }
}

void TFFormBaseBuscar::qDatosAfterOpen()
{
    const bool hay = !qDatos->EstaVacia();
    DBSG->setVisible(hay);
    LSinRegistros->setVisible(!hay);
    // Gives Enter in the text box a row to accept: with 3 rows and a current row of -1, row 0 is
    // taken. A current row that is already there is kept.
    if (hay && DBSG->FilaActual() < 0) DBSG->IrAFila(0);
}

void TFFormBaseBuscar::AConfigurarBusquedaExecute() {}

void TFFormBaseBuscar::AAceptarExecute()
{
    if (qDatos->EstaVacia() || DBSG->FilaActual() < 0) return;
    accept();
}

// The row index is passed on as it is; the check in AAceptarExecute keeps it from being negative
// after acceptance.
QVariantMap TFFormBaseBuscar::FilaElegida() const { return qDatos->Fila(DBSG->FilaActual()); }

QVariant TFFormBaseBuscar::ValorElegido(const QString &campo) const { return qDatos->Valor(DBSG->FilaActual(), campo); }
