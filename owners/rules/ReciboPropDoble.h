#pragma once
// The owner receipts with the company's letterhead that print an original
// and duplicates: for several rents one row per rent in a detail band
// (TFImpresionPagoPropGenericoDoble, setting 10 and 12; and
// TFImpresionPagoPropDobleFA, setting 11), each copy a page marked
// "** ORIGINAL **" or "** DUPLICADO **"; for one rent the rows go into three
// memo boxes and the page carries both copies, the lower half repeating the
// upper one (TFImpresionPagoPropGenericoDobleUnificado, 10;
// TFImpresionPagoPropDobleFAUnificado, 11), or one copy in the upper half
// (TFImpresionPagoPropGenerico2, 12).
#include "owners/rules/ImpresionPagoPropBase.h"

class TReciboPropDoble : public TFImpresionPagoPropBase {
public:
    enum class TVariante { GenericoDoble, DobleFA, GenericoDobleUnificado, DobleFAUnificado, Generico2 };

    int Formato() const override;
    void Armar(const TContextoReciboProp &c) override;
    TDocumentoImp Imprimir() override;
    TDocumentoImp ImprimirOriginal() override;
    TDocumentoImp ImprimirDuplicado() override;
    int RenglonesImpresos() const override { return Unificado() ? m_renglonesImpresos : RenglonesTotales(); }
    int RenglonesTotales() const override;

    // ---- Operations the builder calls, in order ----
    void CargarAlquileres(const TContextoReciboProp &c);
    void CargarDetalleLibre(const QString &texto, Currency importe);
    void SetTotales(const QString &totalLiquidacion, const QString &honorarios, const QString &condicionIva, const QString &pagado);
    void SetDatosPropietario(const QString &nombre, const QString &direccion, const QString &nroRecibo, const QString &condicionIva,
                             const QString &cuit, const QString &localidad, const QDate &fecha, const TContextoReciboProp &c);
    void SetMontoEnLetras(const QString &letrasTotal, const QString &letrasPagado);
    void SetLetraRecibo(const QString &letra);
    void CargarEntidadRecaudadora(int idRecaudadora, const TContextoReciboProp &c);
    void CargarMensajes(int idPropietario, int idTipoInmueble);
    // Fills the lower half from the upper one (the two-copy page).
    void CopiarADuplicado();

    Currency TotalExcluido() const { return m_totalExcluido; }
    const std::vector<TFilaReciboProp> &Filas() const { return m_filas; }
    // Lines of the memos as printed (one-rent layouts).
    QStringList LineasMemo(const QString &memo) const;
    double PuntosMemo() const { return m_puntosMemo; }

    // The lower half starts this far below the upper one (one-rent two-copy page).
    static constexpr double Desplazamiento = 137.3;

protected:
    explicit TReciboPropDoble(TVariante v);
    bool Unificado() const { return m_v == TVariante::GenericoDobleUnificado || m_v == TVariante::DobleFAUnificado || m_v == TVariante::Generico2; }
    bool EsFA() const { return m_v == TVariante::DobleFA || m_v == TVariante::DobleFAUnificado; }
    bool DosCopias() const { return m_v == TVariante::GenericoDobleUnificado || m_v == TVariante::DobleFAUnificado; }

private:
    void ArmarTitulo(TBanda &b, bool conCuerpo);
    void CargarDatosEmpresa();
    void CargarEmisor(const TEmisor &e);
    void CargarLogo(const QString &ruta, const QString &url, const TContextoReciboProp &c);
    void VolcarMemos();
    TDocumentoImp ConRotulo(const QString &rotulo);

    TVariante m_v;
    std::vector<TFilaReciboProp> m_filas;
    QStringList m_mensajes;
    Currency m_totalExcluido;
    bool m_lineaUnica = false;   // the single "Total Liquidación:" line is the one shown
    double m_puntosMemo = 8;
    int m_renglonesImpresos = 0;
    bool m_duplicado = false;
};

class TFImpresionPagoPropGenericoDoble : public TReciboPropDoble {
public:
    TFImpresionPagoPropGenericoDoble() : TReciboPropDoble(TVariante::GenericoDoble) {}
};
class TFImpresionPagoPropDobleFA : public TReciboPropDoble {
public:
    TFImpresionPagoPropDobleFA() : TReciboPropDoble(TVariante::DobleFA) {}
};
class TFImpresionPagoPropGenericoDobleUnificado : public TReciboPropDoble {
public:
    TFImpresionPagoPropGenericoDobleUnificado() : TReciboPropDoble(TVariante::GenericoDobleUnificado) {}
};
class TFImpresionPagoPropDobleFAUnificado : public TReciboPropDoble {
public:
    TFImpresionPagoPropDobleFAUnificado() : TReciboPropDoble(TVariante::DobleFAUnificado) {}
};
class TFImpresionPagoPropGenerico2 : public TReciboPropDoble {
public:
    TFImpresionPagoPropGenerico2() : TReciboPropDoble(TVariante::Generico2) {}
};
