#pragma once
// TFAlarmasActivasSeguimientos: the current user's follow-up reminders due
// today. From a row: the request editor on its follow-ups, switching the
// reminder off, and the printout of the list.
#include "base/CapaVentanas.h"
#include "widgets/DialogoBase.h"
#include <QVariantMap>

class QLabel;
class QTableWidget;

class TFAlarmasActivasSeguimientos : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFAlarmasActivasSeguimientos(QWidget *parent = nullptr);

    // Loads (or reloads) the due reminders.
    void Inicializar();
    bool TieneRecordatorios() const { return !m_filas.isEmpty(); }
    const QList<QVariantMap> &Filas() const { return m_filas; }

    QLabel *LAlarmas;
    QLabel *LSinAlarmas;
    QLabel *LGrillaVacia; // shown in place of the empty grid
    QTableWidget *DBSG;
    QAction *AVerSeguimiento, *ADesactivarAlarma, *AImprimir;

    void AVerSeguimientoExecute();
    void ADesactivarAlarmaExecute();
    void AImprimirExecute();

private:
    int FilaActual() const;
    QList<QVariantMap> m_filas;
};
