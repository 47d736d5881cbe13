#pragma once
// TCuotaPagoAlquiler: the tenant payment window's choice of what is paid, the
// ground the rest of TPagoAlquilerABM stands on. It holds the payment
// engine (kept alive by the caller), the mode, the payment date, and the
// instalment, month and year paid, or a range of them, with the next due
// date that follows from the month. The instalment paid in the contract's
// end month is the contract's duration, whatever the box says; when the
// contract ends before that month's last day the month is past its last
// instalment (one more is stored), and charges only the days up to the end.
#include "collections/rules/DMPagoAlquiler.h"
#include <QDate>
#include <optional>

class TCuotaPagoAlquiler {
public:
    TFDMPagoAlquiler &Dm() { return m_dm; }
    const TFDMPagoAlquiler &Dm() const { return m_dm; }
    TAlquiler &Alquiler() { return m_dm.GetAlquiler(); }
    const TAlquiler &Alquiler() const { return m_dm.GetAlquiler(); }

    // Guaranteed-rent mode, before Inicializar: no late interest, no credit
    // offer, and the notices only when asked for.
    void SetModoGarantizado(bool mostrarAvisos);
    bool ModoGarantizado() const { return m_garantizado; }
    bool MostrarAvisos() const { return m_mostrarAvisos; }
    bool PermiteUsarSaldo() const { return m_permiteUsarSaldo; }

    TModoPagoAlquilerABM Modo() const { return m_modo; }
    int IdPago() const { return m_idPago; }

    QDate Fecha() const { return m_fecha; }
    QDate FechaProxVto() const { return m_fechaProxVto; }
    int NroPago() const { return m_nroPago; } // the instalment box as set
    int Mes() const { return m_mes; }         // 1 to 12
    int Anio() const { return m_anio; }
    int MesHasta() const { return m_mesHasta; }
    int AnioHasta() const { return m_anioHasta; }
    bool EsRango() const { return m_esRango; }

    // The instalment paid: the contract's duration in its end month, else the box's.
    int GetNroPago() const;
    int GetNroPagoHasta() const { return m_nroPagoHasta; }
    void SetNroPago(int n) { m_nroPago = n; }
    bool EsUltimoMes() const;
    // The contract's end date falls before the last day of its month.
    bool TerminaAntesDeFinDeMes() const;
    // The end month of a contract that ends before its last day: past the
    // last instalment, at that instalment's rent, with none of the first
    // month's or a price step's proportional parts (those belong to the
    // instalments that started them: a one-month contract from the 15th is
    // not charged its first month's days again).
    bool EsMesTrasLaDuracion() const { return EsUltimoMes() && TerminaAntesDeFinDeMes(); }

protected:
    explicit TCuotaPagoAlquiler(TFDMPagoAlquiler &dm) : m_dm(dm) {}
    void MostrarProximoVencimiento();
    // The last month of a range: the chosen month moved by the instalments it spans.
    void ActualizarHasta();

    TFDMPagoAlquiler &m_dm;
    TModoPagoAlquilerABM m_modo = TModoPagoAlquilerABM::Alta;
    int m_idPago = 0;
    bool m_garantizado = false, m_mostrarAvisos = true, m_permiteUsarSaldo = true;
    QDate m_fecha, m_fechaProxVto;
    int m_nroPago = 1, m_nroPagoHasta = 1, m_mes = 1, m_anio = 2000, m_mesHasta = 1, m_anioHasta = 2000;
    bool m_esRango = false;
    // The contract's next instalment a new payment was opened on (none in
    // guaranteed mode, whose instalment the user may type).
    std::optional<TProximoPago> m_siguiente;
};
