/*
 * Shows the cash movements of a period in two lists and runs the actions on them. Both lists come
 * from CrearLista, and each button or menu entry hands its kind, Entrada or Salida, to one shared
 * set of methods, which reach the right query and grid through Lista and Grilla. Filtro reads the
 * controls, AProcesarExecute turns that filter into both queries and the totals, and Listado
 * prints with the same filter. Additions and changes pass through AbrirDialogo and deletions
 * through Reglas::Eliminar, and both lead back to AProcesarExecute. A row with an idCierre can be
 * neither changed nor deleted here.
 */
#include "sales_cash/windows/EntradaSalida.h"
#include "base/Error.h"
#include "base/Fabricante.h"
#include "base/Fallos.h"
#include "base/Funciones.h"
#include "db/ConsultaLista.h"
#include "db/EstadoConexion.h"
#include "sales_cash/windows/EntradaSalidaABM.h"
#include "session/Ayuda.h"
#include "widgets/AyudaEscritorio.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/DBSortGrid.h"
#include "widgets/Escritura.h"
#include "widgets/Mensajes.h"
#include "widgets/VistaPrevia.h"
#include "windows/ImpresionGenerica.h"
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace Reglas = EntradaSalida;

namespace {
// Both ends of the period start on today's date, so the first load covers a single day.
QDateEdit *Fecha(QWidget *padre)
{
    auto *d = new QDateEdit(QDate::currentDate(), padre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

QPushButton *Boton(const QString &texto, QWidget *padre, QLayout *fila)
{
    auto *b = new QPushButton(texto, padre);
    Escritura::Marcar(b);
    fila->addWidget(b);
    return b;
}

bool EsSalida(QChar tipo) { return tipo == Reglas::Salida; }
}

// Order matters here: the filters are created and filled first, then the lists and the total
// labels, and the filter signals are connected last.
TFEntradaSalida::TFEntradaSalida(QWidget *parent) : TFFormBaseMDI(parent)
{
    setWindowTitle(QStringLiteral("Entradas y Salidas de Caja"));
    SetTitulo(QStringLiteral("Entradas y Salidas de Caja"));
    SetTituloListado(QStringLiteral("Detalle de entradas y salidas de caja"));
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *filtros = new QHBoxLayout;
    DTPDesde = Fecha(Cuerpo());
    DTPHasta = Fecha(Cuerpo());
    CBRecaudadora = new QComboBox(Cuerpo());
    // The first row carries -1, the value Filtro passes on when no single entity is chosen.
    LlenarCombo(CBRecaudadora, Catalogos::Recaudadoras(false), {{-1, QStringLiteral("-- Generalizar --")}});
    filtros->addWidget(new QLabel(QStringLiteral("Desde:"), Cuerpo()));
    filtros->addWidget(DTPDesde);
    filtros->addWidget(new QLabel(QStringLiteral("Hasta:"), Cuerpo()));
    filtros->addWidget(DTPHasta);
    filtros->addWidget(new QLabel(QStringLiteral("Recaudadora:"), Cuerpo()));
    filtros->addWidget(CBRecaudadora, 1);
    LAyuda = new QLabel(QStringLiteral("<a href=\"#\">¿cómo impactan las E/S en caja?</a>"), Cuerpo());
    connect(LAyuda, &QLabel::linkActivated, this, [this] { AAyudaExecute(); });
    filtros->addWidget(LAyuda);
    raiz->addLayout(filtros);
    auto *listas = new QHBoxLayout;
    // CrearLista also assigns the query, grid and button members of its kind, so both calls have
    // to be done before anything runs AProcesarExecute.
    listas->addWidget(CrearLista(Reglas::Entrada), 1);
    listas->addWidget(CrearLista(Reglas::Salida), 1);
    raiz->addLayout(listas, 1);
    auto *pie = new QHBoxLayout;
    LEntradas = new QLabel(Cuerpo());
    LSalidas = new QLabel(Cuerpo());
    LTotal = new QLabel(Cuerpo());
    for (auto [rotulo, etiqueta] : {std::pair{"Entradas:", LEntradas}, std::pair{"Salidas:", LSalidas}, std::pair{"TOTAL:", LTotal}}) {
        pie->addWidget(new QLabel(QString::fromUtf8(rotulo), Cuerpo()));
        etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        etiqueta->setMinimumWidth(110);
        pie->addWidget(etiqueta);
    }
    pie->addStretch();
    BImprimirListado = new QPushButton(QStringLiteral("Imprimir listado"), Cuerpo());
    connect(BImprimirListado, &QPushButton::clicked, this, [this] { AImprimirListadoExecute(); });
    pie->addWidget(BImprimirListado);
    raiz->addLayout(pie);
    // Connected only now because filling the combo moves its current index: an earlier connection
    // would run AProcesarExecute while the queries, grids and labels were still unassigned
    // pointers.
    for (QDateEdit *d : {DTPDesde, DTPHasta}) connect(d, &QDateEdit::dateChanged, this, [this] { AProcesarExecute(); });
    connect(CBRecaudadora, &QComboBox::currentIndexChanged, this, [this] { AProcesarExecute(); });
}

// The constructor opens neither query; this is the first load, done before the base class's own
// first-show step.
void TFEntradaSalida::FormShowPrimeraVez()
{
    AProcesarExecute();
    TFFormBaseMDI::FormShowPrimeraVez();
}

// Builds one side of the window and keeps its parts in the members of that kind. The lambdas
// capture tipo by value, so each control goes on acting on its own list after this method returns.
// It is meant to run once per kind, since a second call would overwrite the stored pointers.
QWidget *TFEntradaSalida::CrearLista(QChar tipo)
{
    auto *caja = new QGroupBox(EsSalida(tipo) ? QStringLiteral("Salidas") : QStringLiteral("Entradas"), Cuerpo());
    auto *v = new QVBoxLayout(caja);
    auto *q = new TConsultaLista(this);
    // The SQL text is the same for both lists; what tells them apart is the parameters
    // AProcesarExecute sets before opening the query.
    q->Plantilla().SetSQL(Reglas::SQLLista());
    auto *g = new TDBSortGrid(caja);
    g->setModel(q);
    g->SetColumnas({{QStringLiteral("Fecha"), QStringLiteral("Fecha"), 80, TTipoColumna::Fecha},
                    {QStringLiteral("Hora"), QStringLiteral("Hora"), 50, TTipoColumna::Texto},
                    {QStringLiteral("Concepto"), QStringLiteral("Concepto"), 250, TTipoColumna::Texto},
                    {QStringLiteral("Monto"), QStringLiteral("Monto"), 100, TTipoColumna::Importe}});
    v->addWidget(g, 1);
    auto *fila = new QHBoxLayout;
    QPushButton *agregar = Boton(EsSalida(tipo) ? QStringLiteral("Agregar") : QStringLiteral("&Agregar"), caja, fila);
    QPushButton *modificar = Boton(QStringLiteral("Modificar"), caja, fila);
    QPushButton *eliminar = Boton(QStringLiteral("Eliminar"), caja, fila);
    fila->addStretch();
    v->addLayout(fila);
    connect(agregar, &QPushButton::clicked, this, [this, tipo] { Agregar(tipo); });
    connect(modificar, &QPushButton::clicked, this, [this, tipo] { Modificar(tipo); });
    connect(eliminar, &QPushButton::clicked, this, [this, tipo] { Eliminar(tipo); });
    // A double click bypasses the buttons, so disabling them does not stop it; the ModoLectura
    // test inside Modificar does.
    connect(g, &QAbstractItemView::doubleClicked, this, [this, tipo] { Modificar(tipo); });
    auto *menu = new QMenu(g);
    QList<QAction *> escriben = {menu->addAction(QStringLiteral("Agregar"), this, [this, tipo] { Agregar(tipo); }),
                                 menu->addAction(QStringLiteral("Modificar"), this, [this, tipo] { Modificar(tipo); }),
                                 menu->addAction(QStringLiteral("Eliminar"), this, [this, tipo] { Eliminar(tipo); })};
    Escritura::Marcar(escriben);
    menu->addSeparator();
    // Printing writes nothing, so this entry is kept out of the group marked above and declared as
    // not writing.
    Escritura::NoEscribe(menu->addAction(QStringLiteral("Imprimir"), this, [this, tipo] { Imprimir(tipo); }));
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives this point in viewport coordinates, so it is mapped from the
    // viewport; mapping it from the grid itself would shift the menu by the height of the header.
    connect(g, &QWidget::customContextMenuRequested, this, [g, menu](const QPoint &p) { menu->popup(g->viewport()->mapToGlobal(p)); });
    // This test must agree with the one in Lista and Grilla: a pointer stored on the wrong side
    // would make the actions of one list work on the rows of the other.
    if (EsSalida(tipo)) {
        qSalidas = q;
        DBGSalidas = g;
        BAgregarSalida = agregar;
        BModificarSalida = modificar;
        BEliminarSalida = eliminar;
    } else {
        qEntradas = q;
        DBGEntradas = g;
        BAgregarEntrada = agregar;
        BModificarEntrada = modificar;
        BEliminarEntrada = eliminar;
    }
    return caja;
}

Reglas::TFiltroCaja TFEntradaSalida::Filtro() const
{
    const QVariant r = CBRecaudadora->currentData();
    // A combo with no current row gives an invalid QVariant, which toInt would turn into 0, an id
    // rather than "all"; it is taken as -1 instead.
    return {DTPDesde->date(), DTPHasta->date(), r.isValid() ? r.toInt() : -1};
}

// Reads the filter once, so the two lists and the totals answer to the same dates and entity. An
// EZupel at any step ends the load with a warning, and the steps after it are skipped.
void TFEntradaSalida::AProcesarExecute()
{
    const Reglas::TFiltroCaja f = Filtro();
    try {
        for (QChar tipo : {Reglas::Entrada, Reglas::Salida}) {
            TConsultaLista *q = Lista(tipo);
            const QVariantMap p = Reglas::ParametrosLista(f, tipo);
            // The parameters go into the query's template before Abrir, so every reload runs with
            // the filter of this moment.
            for (auto it = p.cbegin(); it != p.cend(); ++it) q->Plantilla().SetParametro(it.key(), it.value());
            q->Abrir();
        }
        const Reglas::TTotalesCaja t = Reglas::Totales(f);
        LEntradas->setText(FormatearImporte(t.entradas, 2));
        LSalidas->setText(FormatearImporte(t.salidas, 2));
        LTotal->setText(FormatearImporte(t.Total(), 2));
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
    // Placed after the try block so that the buttons get their state even when the load failed.
    for (QPushButton *b : {BAgregarEntrada, BModificarEntrada, BEliminarEntrada, BAgregarSalida, BModificarSalida, BEliminarSalida})
        b->setEnabled(!Sesion::ModoLectura);
}

// Gives 0 for an empty list, which callers take as "nothing to act on". With rows but none
// current, the first one counts: FilaActual -1 on a list of three reads row 0. The cerrada flag is
// written only when there is a row, so callers set it to false beforehand.
int TFEntradaSalida::IdActual(QChar tipo, bool *cerrada) const
{
    TConsultaLista *q = Lista(tipo);
    const int fila = Grilla(tipo)->FilaActual();
    if (q->EstaVacia()) return 0;
    const int f = fila < 0 ? 0 : fila;
    // A movement belongs to a closed cash as soon as its idCierre holds a value.
    if (cerrada) *cerrada = !q->Valor(f, QStringLiteral("idCierre")).isNull();
    return q->Valor(f, QStringLiteral("idEntradaSalida")).toInt();
}

// Reloads only when the dialog returns a saved movement; a cancelled one returns nothing and
// leaves the lists as they were. Loading the movement can also raise, for instance when it no
// longer exists, and that ends in an error message here.
void TFEntradaSalida::AbrirDialogo(TModoEntradaSalidaABM modo, QChar tipo, int idRecaudadora, int id)
{
    TInicioEntradaSalidaABM inicio;
    inicio.modo = modo;
    inicio.tipo = tipo;
    inicio.idRecaudadora = idRecaudadora;
    inicio.idEntradaSalida = id;
    try {
        if (TFEntradaSalidaABM::Abrir(this, inicio)) AProcesarExecute();
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
    }
}

void TFEntradaSalida::Agregar(QChar tipo)
{
    if (Sesion::ModoLectura) return;
    // A new movement starts with no entity, whatever the filter shows: the -1 selects the blank
    // first row of the dialog's combo.
    AbrirDialogo(TModoEntradaSalidaABM::Alta, tipo, -1, 0);
}

void TFEntradaSalida::Modificar(QChar tipo)
{
    if (Sesion::ModoLectura) return;
    bool cerrada = false;
    const int id = IdActual(tipo, &cerrada);
    if (id == 0) return;
    if (cerrada) {
        MensajeInformacion(Reglas::TextoCerrada(u'M', tipo));
        return;
    }
    // The same fallback to the first row as in IdActual, so the entity passed on belongs to the
    // movement whose id was taken.
    const int fila = std::max(0, Grilla(tipo)->FilaActual());
    // The entity has to travel with the id because the dialog selects its combo from this argument
    // and not from the movement it loads; a null one goes as -1.
    AbrirDialogo(TModoEntradaSalidaABM::Modificacion, tipo, NVL(Lista(tipo)->Valor(fila, QStringLiteral("idRecaudadora")), -1).toInt(), id);
}

void TFEntradaSalida::Eliminar(QChar tipo)
{
    if (Sesion::ModoLectura) return;
    bool cerrada = false;
    const int id = IdActual(tipo, &cerrada);
    if (id == 0) return;
    if (cerrada) {
        MensajeInformacion(Reglas::TextoCerrada(u'E', tipo));
        return;
    }
    // Asked only after the closed test, so nobody confirms a deletion that would then be refused.
    if (!Confirmar(EsSalida(tipo) ? QStringLiteral("Esta seguro que desea eliminar la Salida seleccionada ?")
                                  : QStringLiteral("Esta seguro que desea eliminar la entrada seleccionada ?")))
        return;
    try {
        Reglas::Eliminar(id);
    } catch (const EZupel &e) {
        MensajeAdvertencia((EsSalida(tipo) ? QStringLiteral("No se pudo eliminar la salida!\r\r")
                                           : QStringLiteral("No se pudo eliminar la entrada!\r\r"))
                           + e.Mensaje());
    }
    // Runs after a failed deletion too, so the list shows what the database holds now.
    AProcesarExecute();
}

// Asks IdActual for no closed flag, because movements of a closed cash can be printed as well. The
// dialog has this window as parent but belongs to the caller: when the pointer destroys it, Qt
// also takes it off the parent's list of children.
std::unique_ptr<TFImpresionGenerica> TFEntradaSalida::ReciboDeFila(QChar tipo)
{
    const int id = IdActual(tipo);
    if (id == 0) return nullptr;
    const int fila = std::max(0, Grilla(tipo)->FilaActual());
    TConsultaLista *q = Lista(tipo);
    auto d = std::make_unique<TFImpresionGenerica>(this);
    d->SetDatos(ComoTexto(q->Valor(fila, QStringLiteral("Concepto"))), ComoFecha(q->Valor(fila, QStringLiteral("Fecha"))),
                Currency::FromVariant(q->Valor(fila, QStringLiteral("Monto"))));
    return d;
}

void TFEntradaSalida::Imprimir(QChar tipo)
{
    if (auto d = ReciboDeFila(tipo)) d->exec();
}

// Queries the rows again with the current filter but copies the totals from the labels, so they
// are those of the last AProcesarExecute. The filter signals run that method on every change,
// which is what keeps rows and totals in step.
std::unique_ptr<TFImpresionEntradasYSalidas> TFEntradaSalida::Listado() const
{
    auto r = std::make_unique<TFImpresionEntradasYSalidas>();
    const Reglas::TFiltroCaja f = Filtro();
    r->Abrir(f.idRecaudadora, f.desde, f.hasta);
    r->SetRecaudadora(CBRecaudadora->currentText());
    r->SetTotales(LEntradas->text(), LSalidas->text(), LTotal->text());
    return r;
}

void TFEntradaSalida::AImprimirListadoExecute()
{
    try {
        // The temporary from Listado lives until the end of this statement, so the report still
        // exists while the preview is open.
        Impresion::VistaPrevia(Listado()->Preparar(), this);
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
}

void TFEntradaSalida::AAyudaExecute()
{
    const QString codigo = QStringLiteral("CAJ01");
    // Stays empty when the lookup raises EZupel, so a failed search and a missing or blank link
    // end in the same message below.
    std::optional<QString> enlace;
    try {
        enlace = Ayuda::BuscarEnlace(codigo);
    } catch (const EZupel &) {
    }
    if (!enlace || enlace->trimmed().isEmpty()) {
        MensajeInformacion(QStringLiteral("No fue posible acceder a la ayuda, ")
                           + Fabricante::Indicacion(QStringLiteral("por favor ingrese a %1 para más información")));
        return;
    }
    Ayuda::MostrarAyuda(codigo);
}
