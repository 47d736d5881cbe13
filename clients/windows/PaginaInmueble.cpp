/*
 * Builds the shared controls of the property editor's tabs and ties them to the row in qInmueble.
 * Controls carry their column in objectName: a page's constructor creates them, and Enlazar later
 * finds them by type and binds those that have a name, so names must be set before it runs. Check
 * boxes are plain QCheckBox widgets, so Casilla itself writes their toggles to the row and listens
 * to Cambiado for changes coming back. Mostrar stores the mode that Detalle and the derived pages
 * read.
 */
#include "clients/windows/PaginaInmueble.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Funciones.h"
#include "clients/rules/MDInmuebles.h"
#include "clients/windows/BuscarPersona.h"
#include "db/Registro.h"
#include "session/Globales.h"
#include "db/DM.h"
#include "widgets/EtiquetaEnlace.h"
#include "widgets/ZupelControles.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {
// The lookup is case-sensitive, and a column missing from the table yields a default-constructed
// TListaFija rather than an error, so a new fixed-list column has to be added here before
// ListaFija is called with its name.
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
    // The first pass stores the id as text; this one replaces it with a number, so "12" becomes 12
    // and column 0 holds integers.
    for (int r = 0; r < m->rowCount(); ++r) m->item(r, 0)->setData(m->item(r, 0)->text().toInt(), Qt::DisplayRole);
    return m;
}
}

TPaginaInmueble::TPaginaInmueble(TDM_Inmuebles *dm, QWidget *parent) : QWidget(parent), m_dm(dm) {}

void TPaginaInmueble::Enlazar()
{
    TRegistro *r = m_dm->qInmueble;
    for (auto *e : findChildren<TDBZupelEdit *>())
        if (!e->objectName().isEmpty()) e->SetCampo(r, e->objectName());
    for (auto *c : findChildren<TDBZupelLookupComboBox *>())
        if (!c->objectName().isEmpty()) c->SetCampo(r, c->objectName());
    for (auto *c : findChildren<QCheckBox *>()) {
        if (c->objectName().isEmpty()) continue;
        // Blocked so that loading the stored value does not fire toggled, which Casilla connects
        // to a write into the same row.
        const QSignalBlocker b(c);
        c->setChecked(ComoBool(r->Valor(c->objectName())));
    }
}

void TPaginaInmueble::Mostrar(QChar modo, bool limitada)
{
    m_modo = modo;
    m_limitada = limitada;
}

QTableView *TPaginaInmueble::Grilla(QAbstractItemModel *modelo, QWidget *padre)
{
    return NuevaVistaDeLectura(padre, modelo, {.numerosDeFila = false});
}

int TPaginaInmueble::Fila(const QTableView *grilla)
{
    const int f = grilla->currentIndex().row();
    // Without a current cell the index is invalid and its row is -1; the upper bound also rejects
    // an index past the model's last row.
    return f >= 0 && f < grilla->model()->rowCount() ? f : -1;
}

void TPaginaInmueble::ConFila(const QTableView *grilla, const std::function<void(int)> &accion)
{
    if (const int f = Fila(grilla); f >= 0) accion(f);
}

QToolButton *TPaginaInmueble::Boton(QAction *a, QWidget *padre)
{
    auto *b = new QToolButton(padre);
    b->setDefaultAction(a);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QWidget *TPaginaInmueble::EnFila(QWidget *padre, const QList<QWidget *> &controles)
{
    auto *w = new QWidget(padre);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    // Adding a control to the layout moves it under w, so its parentWidget becomes this row and
    // not the parent it was created with.
    for (QWidget *c : controles) h->addWidget(c);
    h->addStretch(1);
    return w;
}

QCheckBox *TPaginaInmueble::Casilla(const QString &campo, const QString &texto, QWidget *padre)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(campo);
    connect(c, &QCheckBox::toggled, this, [this, campo](bool v) {
        // Outside edit state a toggle leaves the row alone.
        if (m_dm->qInmueble->EnEdicion()) m_dm->qInmueble->SetValor(campo, v ? 1 : 0);
    });
    connect(m_dm->qInmueble, &TRegistro::Cambiado, c, [this, c, campo](const QString &cambiado) {
        // An empty name refreshes the box too; otherwise the name must match, ignoring case:
        // "DESTACADO" refreshes the box of "destacado", "aviso" does not.
        if (!cambiado.isEmpty() && cambiado.compare(campo, Qt::CaseInsensitive) != 0) return;
        const QSignalBlocker b(c);
        c->setChecked(ComoBool(m_dm->qInmueble->Valor(campo)));
    });
    return c;
}

std::optional<TPersona> TPaginaInmueble::BuscarPersona(int idPersona, const QString &tituloSiFalta)
{
    TFBuscarPersona b(this);
    // The id is tried first; the dialog is run only when that fails and a title was given, and
    // cancelling it gives nullopt.
    if (b.BuscarPorId(idPersona, Sesion::TiposPersona.Todas)) return b.Persona();
    if (tituloSiFalta.isEmpty()) return std::nullopt;
    b.SetTitulo(tituloSiFalta);
    b.SetTipoPersona(Sesion::TiposPersona.Todas);
    if (b.exec() != QDialog::Accepted) return std::nullopt;
    return b.Persona();
}

std::optional<TPersona> TPaginaInmueble::ElegirPersona(const QString &titulo)
{
    TFBuscarPersona b(this);
    b.SetTitulo(titulo);
    b.SetTipoPersona(Sesion::TiposPersona.Todas);
    if (b.exec() != QDialog::Accepted) return std::nullopt;
    return b.Persona();
}

void TPaginaInmueble::MostrarPersona(const TEtiquetasPersona &etiquetas, const std::optional<TPersona> &persona)
{
    for (const auto &[etiqueta, campo] : etiquetas) etiqueta->setText(persona ? (*persona).*campo : Puntos);
}

QLabel *TPaginaInmueble::FilaPersona(QFormLayout *f, const QString &titulo, QWidget *padre)
{
    auto *l = new QLabel(Puntos, padre);
    f->addRow(titulo, l);
    return l;
}

TEtiquetaEnlace *TPaginaInmueble::ImagenMapa(const QString &nombre, QWidget *padre)
{
    auto *i = new TEtiquetaEnlace(QString(), padre);
    i->setObjectName(nombre);
    const QPixmap globo(QStringLiteral(":/iconos/applications-internet.png"));
    // A pixmap that fails to load is null; the text then keeps something to click on.
    if (globo.isNull()) i->setText(QStringLiteral("Ver en el mapa"));
    else i->setPixmap(globo.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    i->setToolTip(QStringLiteral("Ver en el mapa"));
    return i;
}

TDBZupelLookupComboBox *TPaginaInmueble::ListaFija(const QString &campo, QWidget *padre)
{
    auto *l = new TDBZupelLookupComboBox(padre);
    // The same name picks the list through ListaDe and lets Enlazar bind the box; the model is a
    // child of the box and dies with it.
    l->setObjectName(campo);
    l->SetLista(ModeloLista(ListaDe(campo), l), 0, 1);
    return l;
}
