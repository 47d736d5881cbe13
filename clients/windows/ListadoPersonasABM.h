#pragma once
// TFListadoPersonasABM: the module list of the company's persons, narrowed
// by role, with add, modify, view, delete, print and the person's current
// account (opened through the hook the collections part installs; the
// entry stays disabled until then).
#include "base/CapaVentanas.h"
#include "widgets/FormBaseABM.h"
#include <functional>
#include <memory>

class TQBaseImp;

class QComboBox;

class TFListadoPersonasABM : public TFFormBaseABM {
    Q_OBJECT
public:
    explicit TFListadoPersonasABM(QWidget *parent = nullptr);

    // The current-account window of a person (parent, idPersona).
    using TAbridorCtaCte = std::function<void(QWidget *, int)>;
    static void SetAbridorCtaCte(TAbridorCtaCte abridor);

    QComboBox *CBTipoDePersonas;
    QAction *AVerDetalles, *ACtaCte;

    QString CodigoRol() const;
    void AAgregarExecute() override;
    void AModificarExecute() override;
    void AEliminarExecute() override;
    void AImprimirExecute() override;
    // The printed list ("Personas") of the rows the window lists, under the role shown.
    std::unique_ptr<TQBaseImp> Listado();
    void AProcesarExecute() override;
    void AVerDetallesExecute();
    void ACtaCteExecute();

protected:
    void AConfigurarABMExecute() override;
    QString GetTextoConfirmarEliminacion() override;
    void QTablaAfterOpen() override;
    // A double click shows the person (Ver Detalles) instead of modifying it.
    bool EnterEnGrillaModifica() const override { return false; }

private:
    int IdActual() const;
};
