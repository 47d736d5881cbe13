#pragma once
// TFInformeConceptosProgramados ("Listado de conceptos programados"): the
// scheduled concepts of the company's tenants and owners, latest first,
// with their total. A double click ("Ver contrato") opens the payments of
// the row's contract, when that window exists, and reloads on the same row
// when something changed there.
#include "base/CapaVentanas.h"
#include "collections/rules/ConceptosProgramados.h"
#include "widgets/FormBaseInforme.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

class TFInformeConceptosProgramados : public TFFormBaseInforme {
    Q_OBJECT
public:
    explicit TFInformeConceptosProgramados(QWidget *parent = nullptr);

    QCheckBox *CBAplicableEn, *CBSoloPendientes;
    QComboBox *CBMes, *CBCorrespondeA;
    QSpinBox *SEAnio;
    QAction *AVerContrato;

    ConceptosProgramados::TFiltroInforme Filtro() const;
    void AProcesarExecute() override;
    void AVerContratoExecute();

protected:
    void AConfigurarInformeExecute() override;
    void qInformeAfterOpen() override;
};
