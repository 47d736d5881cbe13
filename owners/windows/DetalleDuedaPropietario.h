#pragma once
// TFDetalleDuedaPropietario ("Detalle de deuda al propietario"): for one
// contract of an owner, the months the agency still owes the owner with
// what a settlement of each would pay, and their total.
#include "base/CapaVentanas.h"
#include "owners/rules/DeudaPropietario.h"
#include "widgets/DialogoBase.h"

class QComboBox;
class QLabel;
class QTableWidget;

class TFDetalleDuedaPropietario : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFDetalleDuedaPropietario(QWidget *parent = nullptr);

    // Shows the owner and lists the owner's contracts.
    void Inicializar(int idPropietario, const QString &nombre);
    // Chooses a contract of the list and computes its months, as choosing it does.
    void SeleccionarAlquiler(int idAlquiler);
    // The total of the last computation (0 until a contract is computed).
    Currency GetDeudaTotal() const { return m_total; }
    // "Today" of the computation (the current date unless a caller sets one).
    void SetHoy(const QDate &hoy) { m_hoy = hoy; }

    QLabel *LPropietario, *LInicio, *LFin, *LDiaVto, *LGarantizado, *LDeudaTotal, *LSinDeuda;
    QComboBox *DBLAlquiler;
    QTableWidget *DBGMeses;

private:
    void Calcular();

    QList<TAlquilerDeudaProp> m_alquileres;
    Currency m_total;
    QDate m_hoy;
};
