#pragma once
// TCampoInmueble: how a dialog holds a property by code, beside the person
// field: the code box (capitals as typed), the picker button (with its
// function key) and a label with the property's description. Leaving the box
// looks the code up through the one lookup by code
// (BuscarInmueble::PorCodigo) with the dialog's options; a code that finds
// nothing opens the picker on the same state (on every state, or, where the
// dialog asks, empties the box with a warning), and a cancelled picker leaves no property
// held while the typed code stays for the dialog to refuse (or, where the
// dialog asks, the box is emptied too). The picker button
// starts on the usual criteria unless the dialog asks for the lookup's state.
// A dialog that deals in one kind of operation (a sale...) gives it in the
// lookup: the picker then offers only properties under it, and a typed code
// of a property not offered so empties the box with the reason.
#include "base/CapaVentanas.h"
#include "clients/rules/BuscarInmueble.h"
#include "clients/windows/ElegirInmueble.h"
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QToolButton;

class TCampoInmueble : public QWidget {
    Q_OBJECT
public:
    explicit TCampoInmueble(QWidget *parent = nullptr);

    // How a typed code is looked up; its state is also the picker's.
    void SetBusqueda(const BuscarInmueble::TBusquedaPorCodigo &busqueda) { m_busqueda = busqueda; }
    // The function key of the picker button (F4...), window-wide.
    void SetAtajo(const QKeySequence &atajo);
    void SetSoloLectura(bool soloLectura);
    // The description shown when no property is held (dots by default).
    void SetMarcador(const QString &marcador);
    // When given ("... con el código %1."), a code that finds nothing empties
    // the box and shows this warning instead of opening the picker.
    void SetAvisoSiNoEncuentra(const QString &aviso) { m_aviso = aviso; }
    // Whether the picker button, too, offers only the lookup's state.
    void SetSelectorConEstado(bool conEstado) { m_selectorConEstado = conEstado; }
    // Whether the picker a code that finds nothing opens offers every state
    // (the typed code is still looked up in the lookup's state only).
    void SetSelectorTodosLosEstados(bool todos) { m_selectorTodosLosEstados = todos; }
    // Whether that picker, cancelled, empties the box too (else the typed
    // code stays for the dialog to refuse).
    void SetVaciarAlCancelar(bool vaciar) { m_vaciarAlCancelar = vaciar; }
    // A widget of the dialog's own (a details button) between the picker
    // button and the description.
    void AgregarBoton(QWidget *boton);

    // The property held (id 0: none).
    const TInmuebleElegido &Inmueble() const { return m_inmueble; }
    // Whether the box holds a code (found or not).
    bool TieneCodigo() const;
    // Shows a property known by id (nothing when it is not found).
    void SetIdInmueble(int idInmueble);
    // Writes the code and looks it up, as if typed and left; a property
    // held under the same code is looked up again (it may have changed).
    void SetCodigo(const QString &codigo);
    void Limpiar();

    // The text left in the box; the picker button.
    void SalirDeLaCaja();
    void ABuscarExecute();

    QLineEdit *ECodigo;
    QToolButton *BBuscar;
    QAction *ABuscar;
    QLabel *LDescripcion;

    static inline const QString Marcador = QStringLiteral("..............................");

signals:
    void Cambiado();
    // A click on the description (the dialogs open the property there).
    void DescripcionPulsada();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Mostrar(const TInmuebleElegido &inmueble);
    void Buscar(const QString &codigo);
    // The picker, on the lookup's state or on the usual criteria.
    TInmuebleElegido Elegir(bool estadoDeLaBusqueda);

    BuscarInmueble::TBusquedaPorCodigo m_busqueda;
    TInmuebleElegido m_inmueble;
    QString m_codigoResuelto; // the code the held property was found by
    QString m_marcador = Marcador;
    QString m_aviso;
    bool m_selectorConEstado = false;
    bool m_selectorTodosLosEstados = false;
    bool m_vaciarAlCancelar = false;
};
