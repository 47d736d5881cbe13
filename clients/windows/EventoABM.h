#pragma once
// TFEventoABM: the event dialog of the simple agenda. It only gathers and
// checks the event; the agenda writes it.
//
//   TFEventoABM d(this);
//   d.Inicializar('M', &evento);   // 'A' (no event), 'M' or 'D'
//   if (d.exec() == QDialog::Accepted) guardar(d.Evento());
#include "base/CapaVentanas.h"
#include "clients/rules/Evento.h"
#include "widgets/DialogoBase.h"

class TCamposEvento;

class TFEventoABM : public TFDialogoBaseMDI {
    Q_OBJECT
public:
    explicit TFEventoABM(QWidget *parent = nullptr);
    void Inicializar(QChar modo, const TEvento *evento = nullptr);
    bool Validar();
    TEvento Evento() const;
    int GetIdInmueble() const;
    void AAceptarExecute() override;
    TCamposEvento *Campos;
};
