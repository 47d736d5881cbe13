/*
 * Two pickers that let the user choose among an owner's records. The first lists rents not yet
 * paid to the owner, takes several marks, checks them with AlquileresNoPagosAprop::Validar and
 * leaves copies of the chosen ones in m_seleccion; the second lists contracts and offers the one
 * on the current row through IdAlquiler. In both, grid row i shows m_lista[i], so the grid must
 * not be sorted apart from the list. Inicializar fills both and has to run before the other calls.
 */
#include "owners/windows/AlquileresNoPagosAprop.h"
#include "base/Fallos.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Funciones.h"
#include "widgets/Mensajes.h"
#include <QCheckBox>
#include <QLabel>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>


TFAlquileresNoPagosAprop::TFAlquileresNoPagosAprop(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Alquileres no pagados al Propietario"));
    setWindowTitle(Titulo());
    auto *v = new QVBoxLayout(Cuerpo());
    LPropietario = new QLabel(Cuerpo());
    LDireccion = new QLabel(Cuerpo());
    LInformacion = new QLabel(Cuerpo());
    v->addWidget(LPropietario);
    v->addWidget(LDireccion);
    v->addWidget(LInformacion);
    // The order of these titles must match the column numbers 0 to 7 used in Inicializar.
    DBGAlquileres = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha"), QStringLiteral("Inmueble"), QStringLiteral("Inquilino"), QStringLiteral("Nros. Pago"), QStringLiteral("Mes/es de pago"),
                                                    QStringLiteral("Año/s"), QStringLiteral("Total "), QStringLiteral("Moneda")});
    // Ctrl and Shift mark several rows, which Marcadas then collects.
    DBGAlquileres->setSelectionMode(QAbstractItemView::ExtendedSelection);
    v->addWidget(DBGAlquileres, 1);
    CBTodos = new QCheckBox(QStringLiteral("Seleccionar todos"), Cuerpo());
    v->addWidget(CBTodos);
    auto *importante = new QLabel(QStringLiteral("IMPORTANTE: Para el caso de que indique abonar al propietario mas de un alquiler, los mismos deben "
                                    "estar pactados en la misma moneda."),
                                  Cuerpo());
    importante->setWordWrap(true);
    v->addWidget(importante);
    resize(900, 480);
}

void TFAlquileresNoPagosAprop::Inicializar(const TPersona &p, int idMoneda)
{
    // The name is substituted last, so a percent sign followed by a digit in it is not taken for a
    // placeholder.
    LPropietario->setText(QStringLiteral("( %1 ) %2").arg(p.idPersona).arg(p.Nombre));
    LDireccion->setText(p.Direccion);
    m_lista = AlquileresNoPagosAprop::Listar(p.idPersona, idMoneda);
    LInformacion->setText(m_lista.empty() ? AlquileresNoPagosAprop::TextoVacio : AlquileresNoPagosAprop::TextoSeleccionar);
    // The rows must exist before setItem, which does not place a cell outside the table. Setting
    // the count also drops surplus rows from an earlier load.
    DBGAlquileres->setRowCount(int(m_lista.size()));
    for (int i = 0; i < int(m_lista.size()); ++i) {
        const TPagoNoPagadoAProp &r = m_lista[size_t(i)];
        DBGAlquileres->setItem(i, 0, CeldaDeGrilla(r.fecha.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGAlquileres->setItem(i, 1, CeldaDeGrilla(r.Inmueble));
        DBGAlquileres->setItem(i, 2, CeldaDeGrilla(r.Inquilino));
        DBGAlquileres->setItem(i, 3, CeldaDeGrilla(r.nrosPago));
        DBGAlquileres->setItem(i, 4, CeldaDeGrilla(r.mesesPago));
        DBGAlquileres->setItem(i, 5, CeldaDeGrilla(r.aniosPago));
        DBGAlquileres->setItem(i, 6, CeldaDeGrilla(FormatearImporte(r.TotalUnificado, 2), true));
        DBGAlquileres->setItem(i, 7, CeldaDeGrilla(r.moneda));
    }
    // Forgets what was chosen from a previous list, so a reload does not return another owner's
    // payments.
    m_seleccion.clear();
}

QList<int> TFAlquileresNoPagosAprop::Marcadas() const
{
    QList<int> r;
    for (const QModelIndex &i : DBGAlquileres->selectionModel()->selectedRows()) r << i.row();
    // selectedRows promises no order, so marking row 4 and then row 1 still gives 1, 4, the order
    // of the list.
    std::sort(r.begin(), r.end());
    return r;
}

int TFAlquileresNoPagosAprop::GetCantidadMarcados() const { return int(Marcadas().size()); }

int TFAlquileresNoPagosAprop::GetMesPagado() const
{
    // Taken from the current row, which with several marks is just one of them. Without a current
    // row currentRow is -1 and the result is 0.
    const int f = DBGAlquileres->currentRow();
    return f >= 0 && f < int(m_lista.size()) ? m_lista[size_t(f)].nroMesPagado : 0;
}

int TFAlquileresNoPagosAprop::GetAnioPagado() const
{
    const int f = DBGAlquileres->currentRow();
    return f >= 0 && f < int(m_lista.size()) ? m_lista[size_t(f)].anioPagado : 0;
}

void TFAlquileresNoPagosAprop::SeleccionarPago(int idPagoAlquiler)
{
    // Chooses from the loaded list without user action, leaving the grid's marks alone;
    // Inicializar must have loaded m_lista.
    m_seleccion = AlquileresNoPagosAprop::SeleccionarPago(m_lista, idPagoAlquiler);
}

void TFAlquileresNoPagosAprop::AAceptarExecute()
{
    const bool todos = CBTodos->isChecked();
    QList<int> filas = Marcadas();
    // The flag goes along with the marks because the box may be ticked while few or no rows are
    // marked.
    const QStringList errores = AlquileresNoPagosAprop::Validar(m_lista, filas, todos, m_moneda);
    if (!errores.isEmpty()) {
        Mensajes::ListaErrores(errores);
        return;
    }
    if (todos) {
        // The box overrides the marks: with three rents in the list, filas becomes 0, 1, 2.
        filas.clear();
        for (int i = 0; i < int(m_lista.size()); ++i) filas << i;
    }
    try {
        // If copying throws, the assignment does not happen, so the earlier selection remains and
        // the dialog stays open after the message.
        m_seleccion = AlquileresNoPagosAprop::Copiar(m_lista, filas);
    } catch (const std::exception &e) {
        Mensajes::Error(FalloDeOperacion(e));
        return;
    }
    accept();
}

// ---------------------------------------------------------------- contracts

TFAlquileresDePropietario::TFAlquileresDePropietario(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Alquileres del Propietario"));
    setWindowTitle(Titulo());
    auto *v = new QVBoxLayout(Cuerpo());
    LPropietario = new QLabel(Cuerpo());
    v->addWidget(LPropietario);
    DBGAlquileres = CrearGrillaDeLectura(Cuerpo(), {QStringLiteral("Fecha Inicio"), QStringLiteral("Inmueble"), QStringLiteral("Inquilino")});
    v->addWidget(DBGAlquileres, 1);
    v->addWidget(new QLabel(QStringLiteral("Doble Click o tecla F2 para generar el pago"), Cuerpo()));
    connect(DBGAlquileres, &QTableWidget::cellDoubleClicked, this, [this] { AAceptarExecute(); });
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // The shortcut works wherever the focus is inside this window, and it leads to the same
    // acceptance as the double click.
    f2->setContext(Qt::WindowShortcut);
    connect(f2, &QShortcut::activated, this, [this] { AAceptarExecute(); });
    resize(700, 380);
}

void TFAlquileresDePropietario::Inicializar(int idPropietario, int idMoneda, const QString &nombre, int alqGarantizado)
{
    LPropietario->setText(nombre);
    m_lista = AlquileresDePropietario::Listar(idPropietario, idMoneda, alqGarantizado);
    DBGAlquileres->setRowCount(int(m_lista.size()));
    for (int i = 0; i < int(m_lista.size()); ++i) {
        const TAlquilerDePropietario &r = m_lista[size_t(i)];
        DBGAlquileres->setItem(i, 0, CeldaDeGrilla(r.fecha.toString(QStringLiteral("dd/MM/yyyy"))));
        DBGAlquileres->setItem(i, 1, CeldaDeGrilla(r.Inmueble));
        DBGAlquileres->setItem(i, 2, CeldaDeGrilla(r.Inquilino));
    }
    // Makes the first contract current, so F2 works without a click.
    if (!m_lista.empty()) DBGAlquileres->setCurrentCell(0, 0);
}

int TFAlquileresDePropietario::IdAlquiler() const
{
    const int f = DBGAlquileres->currentRow();
    // 0 means that no contract is chosen, and AAceptarExecute relies on it.
    return f >= 0 && f < int(m_lista.size()) ? m_lista[size_t(f)].idAlquiler : 0;
}

void TFAlquileresDePropietario::AAceptarExecute()
{
    // The dialog closes as accepted only with a contract on the current row, so IdAlquiler is not
    // 0 at that point.
    if (m_lista.empty() || IdAlquiler() == 0) {
        Mensajes::Informacion(AlquileresDePropietario::TextoVacio);
        return;
    }
    accept();
}
