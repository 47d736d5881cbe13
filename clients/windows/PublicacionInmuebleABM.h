#pragma once
// TFPublicacionInmuebleABM: one web-portal publication of a property (portal
// and link). It gathers and validates only: the property editor keeps the
// row and writes it with the property.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"

class TZupelEdit;

class TFPublicacionInmuebleABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFPublicacionInmuebleABM(QWidget *parent = nullptr);
    void Inicializar(QChar modo, int id);
    QChar Modo() const { return m_modo; }
    QString Portal() const;
    QString Link() const;

    TZupelEdit *EPortal, *ELink;
    void AAceptarExecute() override;

private:
    QChar m_modo = u'A';
};
