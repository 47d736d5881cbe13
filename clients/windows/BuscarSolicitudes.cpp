/*
 * Runs a query built from property criteria and lists the matching requests in a read-only grid,
 * where a row can be viewed, edited or answered by mail. Abrir gives the order to keep: store the
 * criteria and the property code, run the query, then show the window. The query reads the stored
 * criteria and the mail takes the stored code. The row actions get their data from the grid's
 * current row through Valor, so they do nothing while no row is current.
 */
#include "clients/windows/BuscarSolicitudes.h"
#include "widgets/GrillaDeLectura.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "clients/rules/BuscarSolicitudes.h"
#include "clients/windows/SolicitudABM.h"
#include "db/DM.h"
#include "db/PlantillaSQL.h"
#include "widgets/Escritorio.h"
#include "widgets/FormBase.h"
#include <QHeaderView>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

bool EnviarAvisoPorMail(const QString &email, const QString &nombre, const QString &codigoInmueble)
{
    const QUrl url = BuscarSolicitudes::LinkAviso(email, nombre, codigoInmueble);
    if (!url.isValid()) {
        TFFormBase::MensajeInformacion(nombre + QStringLiteral(" no tiene un Email válido."));
        return false;
    }
    // The scheme is tested first, so only a mailto link reaches the desktop; a valid link of
    // another kind gives false with no message.
    return url.scheme() == QLatin1String("mailto") && Escritorio::AbrirUrl(url);
}

TFBuscarSolicitudes::TFBuscarSolicitudes(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    setObjectName(QStringLiteral("FBuscarSolicitudes"));
    SetTitulo(QStringLiteral("Solicitudes de Inmuebles con coincidencias"));
    setWindowTitle(Titulo());
    TBBotones->hide();
    auto *l = new QVBoxLayout(Cuerpo());
    QDatos = new QSqlQueryModel(this);
    DBSG = NuevaVistaDeLectura(Cuerpo(), QDatos);
    l->addWidget(DBSG, 1);
    auto *barra = new QToolBar(Cuerpo());
    AVerDetalles = barra->addAction(QStringLiteral("Ver detalles"));
    AModificar = barra->addAction(QStringLiteral("Modificar Solicitud"));
    Escritura::Marcar(AModificar);
    AEnviarPorMail = barra->addAction(QStringLiteral("Enviar Aviso al solicitante por mail"));
    connect(barra->addAction(QStringLiteral("Cerrar")), &QAction::triggered, this, &QDialog::reject);
    connect(AVerDetalles, &QAction::triggered, this, [this] { AVerDetallesExecute(); });
    connect(AModificar, &QAction::triggered, this, [this] { AModificarExecute(); });
    connect(AEnviarPorMail, &QAction::triggered, this, [this] { AEnviarPorMailExecute(); });
    connect(DBSG, &QTableView::doubleClicked, this, [this] { AVerDetallesExecute(); });
    l->addWidget(barra);
    resize(900, 450);
}

void TFBuscarSolicitudes::SetCriterios(const TFiltrosInmuebles &criterios) { m_criterios = criterios; }

void TFBuscarSolicitudes::AbrirConCriterios()
{
    TPlantillaSQL p;
    BuscarSolicitudes::Preparar(p, m_criterios);
    QSqlQuery q(TDM::Conexion());
    try {
        p.Preparar(q, p.TextoFiltrado());
    } catch (const EZupel &e) {
        // A template that cannot be prepared ends here with a warning. Abrir still shows the
        // window afterwards, with an empty grid.
        return MensajeAdvertencia(e.Mensaje());
    }
    if (!q.exec()) return MensajeAdvertencia(QStringLiteral("No se pudieron buscar las solicitudes."));
    // The model takes over the executed query. The titles must follow this call, because
    // setHeaderData accepts only columns that exist and there are none before a query is set.
    QDatos->setQuery(std::move(q));
    const QStringList titulos = {QStringLiteral("Nro."), QStringLiteral("Fecha"), QStringLiteral("Solicitante"), QStringLiteral("Teléfonos"),
                                 QStringLiteral("E-mail"), QStringLiteral("Tipo"), QStringLiteral("Provincia"), QStringLiteral("Localidad"),
                                 QStringLiteral("Operación"), QStringLiteral("Atendido por")};
    // Titles match columns by position, so their order must follow the query's. A column beyond
    // the tenth keeps its field name.
    for (int c = 0; c < titulos.size() && c < QDatos->columnCount(); ++c) QDatos->setHeaderData(c, Qt::Horizontal, titulos[c]);
    // Gives the actions a current row before the user clicks in the grid.
    if (QDatos->rowCount() > 0) DBSG->selectRow(0);
}

// Reads a field of the current row by name. The result is an invalid QVariant when no row is
// current or the field is unknown, and the actions test IdSolicitud this way to learn whether
// there is a row.
QVariant TFBuscarSolicitudes::Valor(const char *campo) const
{
    const int f = DBSG->currentIndex().row();
    if (f < 0 || f >= QDatos->rowCount()) return {};
    return QDatos->record(f).value(QLatin1String(campo));
}

void TFBuscarSolicitudes::AVerDetallesExecute()
{
    if (!Valor("IdSolicitud").isValid()) return;
    TFSolicitudABM d(this);
    d.Inicializar(u'D', Valor("IdSolicitud").toInt());
    d.exec();
}

void TFBuscarSolicitudes::AModificarExecute()
{
    if (!Valor("IdSolicitud").isValid()) return;
    TFSolicitudABM d(this);
    d.Inicializar(u'M', Valor("IdSolicitud").toInt());
    d.exec();
}

void TFBuscarSolicitudes::AEnviarPorMailExecute()
{
    if (!Valor("IdSolicitud").isValid()) return;
    const QString nombre = Valor("Nombre").toString();
    const QString email = Valor("email").toString();
    // A blank address is answered here; EnviarAvisoPorMail tells the user about other unusable
    // ones, so its result needs no handling below.
    if (email.trimmed().isEmpty()) return MensajeInformacion(nombre + QStringLiteral(" no tiene un Email válido."));
    EnviarAvisoPorMail(email, nombre, m_codigo);
}

std::optional<TSinDatos> TFBuscarSolicitudes::Abrir(QWidget *padre, const TInicioBuscarSolicitudes &inicio)
{
    TFBuscarSolicitudes d(padre);
    d.SetCriterios(inicio.criterios);
    d.SetCodigoInmueble(inicio.codigoInmueble);
    d.AbrirConCriterios();
    d.exec();
    // Nothing is chosen in this window, so the answer is empty however it was closed.
    return std::nullopt;
}
