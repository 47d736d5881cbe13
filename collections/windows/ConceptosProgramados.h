#pragma once
// TFConceptoProgramadoABM: one scheduled concept (month and year, concept,
// amount, the cash movement and its collecting entity). It writes nothing:
// the caller reads the fields once it is accepted. The owner concepts use it
// too, with the settled-month check on instead of the paid-month check.
//
// TFConceptosProgramadosParaInquilino ("Conceptos programados para el
// Inquilino"): the concepts of one contract; the changes wait in memory and
// the accept writes them, with the cash rows they ask for, in one
// transaction.
#include "base/CapaVentanas.h"
#include "collections/rules/ConceptosProgramados.h"
#include "contracts/rules/Alquiler.h"
#include "db/Transaccion.h"
#include "widgets/DialogoBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableView;
class TZupelFloatEdit;

class TFConceptoProgramadoABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFConceptoProgramadoABM(QWidget *parent = nullptr);

    // Alta ("Nuevo Concepto"): this month and year, the rest blank;
    // Modificacion ("Modificación del Concepto"): the given fields.
    void Inicializar(TModoConceptoProgramadoABM modo, int idAlquiler, const ConceptosProgramados::TDatosConcepto &datos = {});
    void SetValidarMesPagadoInquilino(bool validar = true) { m_controles.mesPagadoInquilino = validar; }
    void SetValidarMesLiquidadoPropietario(bool validar = true) { m_controles.mesLiquidadoPropietario = validar; }
    // The concept's cash movement is already in the cash book: the box and
    // the entity show it and cannot change it.
    void SetMovimientoGuardado(bool guardado);

    ConceptosProgramados::TDatosConcepto Datos() const;

    QComboBox *CBMes;
    QSpinBox *SEAnio;
    QLineEdit *EConcepto;
    TZupelFloatEdit *EMonto;
    QCheckBox *CBGenerarCaja;
    QComboBox *CBRecaudadora;
    QLabel *LBorrar;

    void AAceptarExecute() override;

private:
    int m_idAlquiler = 0;
    ConceptosProgramados::TControles m_controles;
};

// The concepts of one contract for one side (tenant or owner): the list,
// its actions and the accept. Each side's window gives its texts.
class TFConceptosProgramadosDeAlquiler : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    void Inicializar(const TAlquiler &alquiler);
    // Runs "Agregar" at once.
    void AgregarConcepto();
    // Reloads the list (dropping changes not accepted).
    void Cargar();

    ConceptosProgramados::TConceptosDeAlquiler &Conceptos() { return m_conceptos; }
    int FilaActual() const;

    // The person of the side ("Inquilino:" or "Propietario:") and the property.
    QLabel *LPersona, *LInmueble, *LNota;
    QCheckBox *CBSoloPendientes;
    QTableView *Grilla;
    QAction *AAgregar, *AModificar, *AEliminar, *AImprimir;

    void AModificarExecute();
    void AEliminarExecute();
    void AImprimirExecute();
    void AAceptarExecute() override;

protected:
    TFConceptosProgramadosDeAlquiler(ConceptosProgramados::TLado lado, const QString &titulo, const QString &nota, QWidget *parent);

private:
    bool DelPropietario() const { return m_conceptos.Lado() == ConceptosProgramados::TLado::Propietario; }
    void Controlar(TFConceptoProgramadoABM &d) const;

    TAlquiler m_alquiler;
    ConceptosProgramados::TConceptosDeAlquiler m_conceptos;
    // The list's save writes cash rows (money in or out): stored once.
    TGrabacionUnica m_grabacion;
};

// TFConceptosProgramadosParaInquilino ("Conceptos programados para el
// Inquilino"): a concept cannot fall on a month the tenant already paid.
class TFConceptosProgramadosParaInquilino : public TFConceptosProgramadosDeAlquiler {
    Q_OBJECT
public:
    explicit TFConceptosProgramadosParaInquilino(QWidget *parent = nullptr);
};
