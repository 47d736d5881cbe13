/*
 * Shows price adjustments in a grid and runs the steps that load, change, reset and write them.
 * The rules live in Ajustes; the table model keeps only a reference to it, so the grid reads the
 * current rows each time it paints. Inicializar loads the rows first, and the buttons then change
 * them through Ajustes. Loading, adjusting and resetting end in Refrescar, which tells the grid to
 * read again. Confirming closes the dialog with accept, while a failure leaves it open.
 */
#include "clients/windows/AjustesPreciosInmuebles.h"
#include "widgets/GrillaDeLectura.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "db/ConsultaLista.h"
#include "widgets/Mensajes.h"
#include "widgets/ZupelFloatEdit.h"
#include <QAbstractTableModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

// The rows of the adjustment as the grid shows them.
class TModeloAjustes : public QAbstractTableModel {
public:
    TModeloAjustes(const TAjustesPreciosInmuebles &a, QObject *parent) : QAbstractTableModel(parent), m_a(a) {}
    // The table is flat, so a valid parent, meaning a cell, has no rows or columns below it.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_a.Filas().size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 9; }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        // The order here must match the column numbers in data(), and the count must match the 9
        // in columnCount; a new column means changing all of them, including the bound below.
        static const char *const t[] = {"Estado", "Tipo ", "Código", "Dirección", "Operación", "Precio Actual", "Ajuste", "Precio Final", "Moneda"};
        if (o != Qt::Horizontal || rol != Qt::DisplayRole || s < 0 || s >= 9) return {};
        return QString::fromUtf8(t[s]);
    }
    QVariant data(const QModelIndex &i, int rol) const override
    {
        if (!i.isValid()) return {};
        const auto &f = m_a.Filas().at(i.row());
        // Columns 5 to 7 hold the current price, the adjustment and the final price, aligned right
        // so that digits line up.
        if (rol == Qt::TextAlignmentRole && i.column() >= 5 && i.column() <= 7) return int(Qt::AlignRight | Qt::AlignVCenter);
        if (rol != Qt::DisplayRole) return {};
        // A row without a price gets an empty cell rather than a zero, which would read as a real
        // amount.
        const auto importe = [&](Currency c) {
            return f.conPrecio ? TConsultaLista::TextoDeValor(c.ToVariant(), TTipoColumna::Importe, 2) : QString();
        };
        switch (i.column()) {
        case 0: return f.Estado;
        case 1: return f.TipoInmueble;
        case 2: return f.codigo;
        case 3: return f.Direccion;
        case 4: return f.operacion;
        case 5: return importe(f.PrecioActual);
        case 6: return f.conPrecio ? QString::number(f.Ajuste) : QString();
        case 7: return importe(f.PrecioFinal);
        default: return f.moneda;
        }
    }
    // Call it after the rows have changed: the reset carries no data, it only makes attached views
    // drop their state and ask for everything again.
    void Reiniciar()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const TAjustesPreciosInmuebles &m_a;
};

TFAjustesPreciosInmuebles::TFAjustesPreciosInmuebles(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    SetTitulo(QStringLiteral("Ajuste masivo de precios"));
    TBBotones->setVisible(false);
    auto *raiz = new QVBoxLayout(Cuerpo());
    auto *caja = new QGroupBox(QStringLiteral("Aplicar ajuste"), Cuerpo());
    auto *h = new QHBoxLayout(caja);
    FEAjuste = new TFloatEdit(caja);
    FEAjuste->SetDigits(2);
    // Lowering a price by 100 % already brings it to 0; a lower percentage would make it negative.
    FEAjuste->SetMin(-100);
    CAplicar = new QComboBox(caja);
    // AAplicarAjusteExecute tests the position, not the text: index 1 must stay the final price.
    CAplicar->addItems({QStringLiteral("Precio Actual"), QStringLiteral("Precio Final")});
    h->addWidget(new QLabel(QStringLiteral("Aplicar el"), caja));
    h->addWidget(FEAjuste);
    h->addWidget(new QLabel(QStringLiteral("% de ajuste sobre el"), caja));
    h->addWidget(CAplicar);
    auto *barra = new QToolBar(caja);
    AAplicarAjuste = barra->addAction(QStringLiteral("Aplicar Ajuste"), this, [this] { AAplicarAjusteExecute(); });
    AReset = barra->addAction(QStringLiteral("Reset"), this, [this] { AResetExecute(); });
    h->addWidget(barra);
    h->addStretch(1);
    raiz->addWidget(caja);
    m_modelo = new TModeloAjustes(Ajustes, this);
    DBGAjustes = NuevaVistaDeLectura(Cuerpo(), m_modelo,
                                     {.columnaAncha = TFormaGrilla::Ninguna, .numerosDeFila = false, .unaFila = false});
    raiz->addWidget(DBGAjustes, 1);
    auto *pie = new QHBoxLayout;
    auto *aviso = new QLabel(QStringLiteral("IMPORTANTE: Solo es posible actualizar los precios de inmuebles disponibles."), Cuerpo());
    aviso->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    pie->addWidget(aviso, 1);
    auto *acciones = new QToolBar(Cuerpo());
    AConfirmar = acciones->addAction(QStringLiteral("Confirmar Ajustes de precios"), this, [this] { AConfirmarExecute(); });
    acciones->addAction(QStringLiteral("Cerrar"), this, [this] { reject(); });
    pie->addWidget(acciones);
    raiz->addLayout(pie);
    resize(900, 520);
}

bool TFAjustesPreciosInmuebles::Inicializar(const TFiltrosInmuebles &criterios)
{
    try {
        Ajustes.Cargar(criterios);
    } catch (const EZupel &e) {
        Mensajes::Error(e.Mensaje());
        return false;
    }
    Refrescar();
    return true;
}

void TFAjustesPreciosInmuebles::Refrescar()
{
    // The reset clears the selection, so the first row is selected after it, and only if there is
    // one.
    m_modelo->Reiniciar();
    if (m_modelo->rowCount() > 0) DBGAjustes->selectRow(0);
}

void TFAjustesPreciosInmuebles::AAplicarAjusteExecute()
{
    // An empty box is no adjustment at all (0 %), as the box allows.
    Currency porcentaje;
    try {
        // Text that cannot be read as an amount throws, and the method leaves before asking or
        // changing a price. Blanks alone count as empty.
        if (!FEAjuste->text().trimmed().isEmpty()) porcentaje = FEAjuste->Importe();
    } catch (const EZupel &) {
        MensajeAdvertencia(QStringLiteral("Indique el porcentaje de ajuste con un número."));
        return;
    }
    if (!Confirmar(QStringLiteral("¿Confirma AJUSTAR los precios?"))) return;
    Ajustes.Aplicar(porcentaje, CAplicar->currentIndex() == 1);
    Refrescar();
}

void TFAjustesPreciosInmuebles::AResetExecute()
{
    if (!Confirmar(QStringLiteral("¿Confirma deshacer los ajustes realizados?"))) return;
    Ajustes.Reset();
    Refrescar();
}

void TFAjustesPreciosInmuebles::AConfirmarExecute()
{
    if (!Confirmar(QStringLiteral("¿Confirma aplicar los ajustes de precios realizados?\rEsta operación no se puede deshacer."))) return;
    try {
        // accept() is reached only when this returns; on an EZupel the user sees the reason and
        // can retry or close.
        Ajustes.Confirmar();
    } catch (const EZupel &e) {
        MensajeAdvertencia(FalloDeOperacion(e));
        return;
    }
    accept();
}
