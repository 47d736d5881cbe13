#include "condominiums/windows/AccionesConsorcios.h"
#include "base/Fallos.h"
#include "base/Error.h"
#include "widgets/FormBase.h"
#include "widgets/Mensajes.h"
#include "base/Funciones.h"
#include <QHeaderView>
#include <QTableWidget>
#include <exception>

bool AccionesConsorcios::Intentar(const std::function<void()> &accion)
{
    const QString prefijo = FalloDeOperacion();
    try {
        accion();
        return true;
    } catch (const EValidacion &e) {
        TFFormBase::MostrarErrores(e.Lineas());
    } catch (const EZupel &e) {
        Mensajes::Error(prefijo + e.Mensaje());
    } catch (const std::exception &e) {
        Mensajes::Error(prefijo + QString::fromUtf8(e.what()));
    } catch (...) {
        Mensajes::Error(prefijo + QStringLiteral("Error desconocido."));
    }
    return false;
}

QTableWidget *AccionesConsorcios::NuevaGrilla(QWidget *padre, const QStringList &columnas)
{
    auto *t = new QTableWidget(0, int(columnas.size()), padre);
    t->setHorizontalHeaderLabels(columnas);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

void AccionesConsorcios::Poner(QTableWidget *t, int fila, int columna, const QString &texto, const QColor &color)
{
    auto *i = new QTableWidgetItem(texto);
    if (color.isValid()) i->setForeground(color);
    t->setItem(fila, columna, i);
}

QString AccionesConsorcios::Texto(Currency c) { return FormatearImporte(c, 2); }
QString AccionesConsorcios::Fecha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
