#pragma once
// The two pickers of the owner payment: TFAlquileresNoPagosAprop lists the
// owner's collected rents not yet paid out and hands the marked ones over;
// TFAlquileresDePropietario picks one of the owner's active contracts (to
// pay a guaranteed month the tenant did not pay). Both write nothing.
#include "base/CapaVentanas.h"
#include "owners/rules/AlquileresNoPagosAprop.h"
#include "clients/rules/Persona.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QLabel;
class QTableWidget;

class TFAlquileresNoPagosAprop : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAlquileresNoPagosAprop(QWidget *parent = nullptr);
    // The owner's list in the currency (-1: any).
    void Inicializar(const TPersona &propietario, int idMoneda);
    // Exactly that listed payment into the selection (empty when not listed).
    void SeleccionarPago(int idPagoAlquiler);
    int GetMoneda() const { return m_moneda; }
    int GetCantidadMarcados() const;
    int GetMesPagado() const;
    int GetAnioPagado() const;
    const std::vector<TSeleccionPagoProp> &Seleccion() const { return m_seleccion; }
    const std::vector<TPagoNoPagadoAProp> &Lista() const { return m_lista; }

    QLabel *LPropietario, *LDireccion, *LInformacion;
    QTableWidget *DBGAlquileres;
    QCheckBox *CBTodos;

    void AAceptarExecute() override;

private:
    QList<int> Marcadas() const;
    std::vector<TPagoNoPagadoAProp> m_lista;
    std::vector<TSeleccionPagoProp> m_seleccion;
    int m_moneda = -1;
};

class TFAlquileresDePropietario : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAlquileresDePropietario(QWidget *parent = nullptr);
    // alqGarantizado: -1 any, 0 or 1.
    void Inicializar(int idPropietario, int idMoneda, const QString &nombre, int alqGarantizado);
    // The chosen contract after OK (0: none).
    int IdAlquiler() const;

    QLabel *LPropietario;
    QTableWidget *DBGAlquileres;

    void AAceptarExecute() override;

private:
    std::vector<TAlquilerDePropietario> m_lista;
};
