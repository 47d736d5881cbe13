/*
 * Two dialogs that edit one owner's alarms through a row cache. Adding, changing and deleting
 * touch only m_filas: TFAlarmaLiquidacionABM gathers a TAlarma, AL::Fila turns it into a row, and
 * the list's AAceptarExecute passes the whole cache to AL::Aplicar. Inicializar must run first,
 * because it sets the owner id that the later calls use. For the banner, MostrarAlarmasActivas
 * loads the due alarms into the same cache and hides the editing buttons.
 */
#include "owners/windows/AlarmasDeLiquidacion.h"
#include "base/Funciones.h"
#include "contracts/rules/AlarmasDeAlquiler.h"
#include "contracts/windows/AlarmasDeAlquiler.h"
#include "contracts/windows/FormatoContratos.h"
#include "db/FilasEnCache.h"
#include "widgets/CombosCatalogo.h"
#include "widgets/Guardado.h"
#include "widgets/Mensajes.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace AL = AlarmasDeLiquidacion;

namespace {
// A position in the grid, not a field name, so it must change if the columns are reordered. The
// banner hides this column.
constexpr int ColumnaActiva = 2;
}

// ---------------------------------------------------------------- the list

TFAlarmasDeLiquidacion::TFAlarmasDeLiquidacion(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Alarmas"));
    setWindowTitle(Titulo());
    // The dialog owns the cache as its parent, and the cache is configured before the grid is
    // built on it.
    m_filas = new TFilasEnCache(this);
    AL::Configurar(*m_filas);
    auto *raiz = new QVBoxLayout(Cuerpo());
    PAlarmasActivadas = ListaDeAlarmas::Panel(Cuerpo());
    raiz->addWidget(PAlarmasActivadas);
    LPropietario = new QLabel(QStringLiteral("Propietario:"), Cuerpo());
    raiz->addWidget(LPropietario);
    DBGAlarmas = ListaDeAlarmas::Grilla(Cuerpo(), m_filas, 1);
    raiz->addWidget(DBGAlarmas, 1);
    const auto botones = ListaDeAlarmas::Botones(Cuerpo(), [this] { AAgregarExecute(); }, [this] { AModificarExecute(); },
                                                 [this] { AEliminarExecute(); });
    BAgregar = botones.agregar;
    BModificar = botones.modificar;
    BEliminar = botones.eliminar;
    raiz->addLayout(botones.fila);
    connect(DBGAlarmas, &QAbstractItemView::doubleClicked, this, [this] { AModificarExecute(); });
    resize(640, 400);
}

void TFAlarmasDeLiquidacion::Inicializar(int idPropietario, const QString &nombre)
{
    m_idPropietario = idPropietario;
    LPropietario->setText(QStringLiteral("Propietario: ") + nombre);
    AL::Cargar(*m_filas, idPropietario);
    // Selecting the first row lets change and delete work at once; with an empty list FilaActual
    // gives -1 and both do nothing.
    if (m_filas->Filas() > 0) DBGAlarmas->selectRow(0);
}

bool TFAlarmasDeLiquidacion::HayAlarmasActivas(int mes, int anio, const QList<int> &alquileres) const
{
    return AL::HayAlarmasActivas(m_idPropietario, mes, anio, alquileres);
}

void TFAlarmasDeLiquidacion::MostrarAlarmasActivas(int mes, int anio, const QList<int> &alquileres)
{
    // Uses the owner set by Inicializar, so that call has to come earlier, as in
    // MostrarSiHayActivas.
    AL::CargarActivas(*m_filas, m_idPropietario, mes, anio, alquileres);
    SetTitulo(QStringLiteral(" Se activaron las siguientes alarmas"));
    setWindowTitle(Titulo());
    PAlarmasActivadas->show();
    DBGAlarmas->setColumnHidden(ColumnaActiva, true);
    for (QPushButton *b : {BAgregar, BModificar, BEliminar}) b->hide();
    SoloCerrar(this);
}

bool TFAlarmasDeLiquidacion::MostrarSiHayActivas(QWidget *padre, int idPropietario, const QString &nombre, int mes, int anio,
                                                 const QList<int> &alquileres)
{
    // The check comes first, so no dialog is built when nothing is due. An exception is reported
    // and ends in false, so false means either that no alarm was due or that something failed, and
    // the caller carries on in both cases.
    try {
        if (!AL::HayAlarmasActivas(idPropietario, mes, anio, alquileres)) return false;
        TFAlarmasDeLiquidacion d(padre);
        d.Inicializar(idPropietario, nombre);
        d.MostrarAlarmasActivas(mes, anio, alquileres);
        d.exec();
        return true;
    } catch (const std::exception &e) {
        Guardado::InformarError(e);
        return false;
    }
}

int TFAlarmasDeLiquidacion::FilaActual() const
{
    if (m_filas->Filas() == 0) return -1;
    // The view's row is -1 when nothing is current, and it is also checked against the cache's
    // size before use.
    const int fila = DBGAlarmas->currentIndex().row();
    return fila >= 0 && fila < m_filas->Filas() ? fila : -1;
}

void TFAlarmasDeLiquidacion::AAgregarExecute()
{
    TFAlarmaLiquidacionABM d(this);
    d.Inicializar(TModoAlarmaLiquidacionABM::Alta, m_idPropietario);
    if (d.exec() != QDialog::Accepted) return;
    // Agregar returns the index of the new row, which becomes the selected one. The dialog object
    // is still alive here, so its widgets can be read after exec.
    DBGAlarmas->selectRow(m_filas->Agregar(AL::Fila(m_idPropietario, d.Alarma())));
}

void TFAlarmasDeLiquidacion::AModificarExecute()
{
    const int fila = FilaActual();
    if (fila < 0) return;
    TFAlarmaLiquidacionABM d(this);
    // The editor works on a copy of the row's values, so cancelling leaves the cache as it was.
    d.Inicializar(TModoAlarmaLiquidacionABM::Modificacion, m_idPropietario, AL::Alarma(*m_filas, fila));
    if (d.exec() != QDialog::Accepted) return;
    m_filas->Modificar(fila, AL::Fila(m_idPropietario, d.Alarma()));
}

void TFAlarmasDeLiquidacion::AEliminarExecute()
{
    const int fila = FilaActual();
    if (fila < 0) return;
    // Removed from the cache without asking; the deletion reaches the database only through
    // AL::Aplicar.
    m_filas->Eliminar(fila);
}

void TFAlarmasDeLiquidacion::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // When saving fails the dialog stays open, so the user can try again or close it.
    if (!Guardado::Guardar([this] { AL::Aplicar(*m_filas); })) return;
    accept();
}

// ---------------------------------------------------------------- one alarm

TFAlarmaLiquidacionABM::TFAlarmaLiquidacionABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *f = new QFormLayout(Cuerpo());
    CBAlarma = new QComboBox(Cuerpo());
    // The kind's id travels as item data; Alarma() reads that id back, not the position in the
    // list.
    for (const auto &t : AlarmaAlquilerABM::Tipos()) CBAlarma->addItem(t.descripcion, t.idAlarma);
    f->addRow(QStringLiteral("Alarma:"), CBAlarma);
    EDetalle = new QLineEdit(Cuerpo());
    EDetalle->setMaxLength(AL::LargoDetalle);
    f->addRow(QStringLiteral("Detalle:"), EDetalle);
    CBAlquiler = new QComboBox(Cuerpo());
    f->addRow(QStringLiteral("Alquiler:"), CBAlquiler);
    CBMes = ComboMeses(Cuerpo());
    f->addRow(QStringLiteral("Mes Inicial:"), CBMes);
    SEAnio = new QSpinBox(Cuerpo());
    SEAnio->setRange(1900, 9999);
    f->addRow(QStringLiteral("Año Inicial:"), SEAnio);
    CHRepetir = new QCheckBox(QStringLiteral("Repetir todos los meses a partir de acá"), Cuerpo());
    f->addRow(QString(), CHRepetir);
    CHActiva = new QCheckBox(QStringLiteral("Activa"), Cuerpo());
    f->addRow(QString(), CHActiva);
    resize(520, 260);
}

void TFAlarmaLiquidacionABM::Inicializar(TModoAlarmaLiquidacionABM modo, int idPropietario, const AL::TAlarma &alarma)
{
    // Cleared first, so a second call does not repeat the contracts.
    CBAlquiler->clear();
    for (const auto &[id, texto] : AL::AlquileresDelPropietario(idPropietario)) CBAlquiler->addItem(texto, id);
    // A local copy, because a new alarm discards the argument and starts from the defaults of
    // TAlarma.
    AL::TAlarma a = alarma;
    if (modo == TModoAlarmaLiquidacionABM::Modificacion) {
        SetTitulo(QStringLiteral("Modificacion de la Alarma"));
    } else {
        SetTitulo(QStringLiteral("Nueva Alarma"));
        a = {};
        a.mesInicial = QDate::currentDate().month();
        a.anioInicial = QDate::currentDate().year();
    }
    setWindowTitle(Titulo());
    // Index -1 leaves the kind blank, and Alarma() then returns kind 0. A changed alarm whose kind
    // is not in the list also ends up blank, since findData gives -1.
    CBAlarma->setCurrentIndex(modo == TModoAlarmaLiquidacionABM::Modificacion ? CBAlarma->findData(a.idAlarma) : -1);
    EDetalle->setText(a.detalle);
    // A contract that is not in the list gives -1, which max turns into the first entry.
    CBAlquiler->setCurrentIndex(std::max(0, CBAlquiler->findData(a.idAlquiler)));
    // Months run from 1 to 12 and combo positions from 0 to 11: March, 3, selects position 2. A
    // stored 0 is clamped to January. Alarma() adds the 1 back.
    CBMes->setCurrentIndex(std::clamp(a.mesInicial, 1, 12) - 1);
    // The spin box limits the value to its range, so a year of 0 would show as 1900.
    SEAnio->setValue(a.anioInicial);
    CHRepetir->setChecked(a.repetir);
    CHActiva->setChecked(a.activa);
}

AL::TAlarma TFAlarmaLiquidacionABM::Alarma() const
{
    // Built from the widgets alone; nothing is kept from the alarm given to Inicializar. With no
    // contract selected it stands for all of them.
    AL::TAlarma a;
    a.idAlarma = CBAlarma->currentIndex() < 0 ? 0 : CBAlarma->currentData().toInt();
    a.descTipo = CBAlarma->currentIndex() < 0 ? QString() : CBAlarma->currentText();
    a.detalle = EDetalle->text();
    a.idAlquiler = CBAlquiler->currentIndex() < 0 ? AL::TodosLosAlquileres : CBAlquiler->currentData().toInt();
    a.mesInicial = CBMes->currentIndex() + 1;
    a.anioInicial = SEAnio->value();
    a.repetir = CHRepetir->isChecked();
    a.activa = CHActiva->isChecked();
    return a;
}

void TFAlarmaLiquidacionABM::AAceptarExecute()
{
    TFDialogoBaseMDI::AAceptarExecute();
    // On an error the dialog stays open with what was typed, so the list only receives alarms that
    // passed AL::Validar.
    if (const QString error = AL::Validar(Alarma()); !error.isEmpty()) {
        Mensajes::Advertencia(error);
        return;
    }
    accept();
}
