/*
 * Edits one dynamic attribute value through a dialog whose visible page depends on the attribute's
 * type. The derived class owns the value object and lends it through Valor(); the shared code here
 * fills the controls from it in MostrarAtributo and writes them back in LeerValores. Choosing
 * another attribute changes the value's definition at once, while typed entries reach the value
 * only on OK. Inicializar must succeed before the dialog is shown, and the caller takes the result
 * from GetAtributo after acceptance.
 */
#include "clients/windows/AtributoDinamicoABM.h"
#include "widgets/LargoTexto.h"
#include "widgets/Escritura.h"
#include "base/Error.h"
#include "widgets/Acciones.h"
#include "widgets/ZupelControles.h"
#include "widgets/ZupelFloatEdit.h"
#include "clients/rules/AtributoDinamicoABM.h"
#include "clients/windows/NuevoAtributoDinamico.h"
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QToolButton>

namespace Reglas = AtributoDinamicoABM;

namespace {
// Makes a number editor that cannot be left blank, bounded by the limits of the rules. The parent
// may be null, because Pagina adopts the control afterwards.
TZupelFloatEdit *Numero(QWidget *padre, int decimales)
{
    auto *e = new TZupelFloatEdit(padre);
    e->SetDigits(decimales);
    e->SetMin(double(Reglas::Minimo));
    e->SetMax(double(Reglas::Maximo));
    e->SetPermiteNulo(false);
    return e;
}

// Adds a tab with one labelled row per control and takes ownership of the controls by giving them
// the page as parent. Tabs are numbered in the order of these calls.
QWidget *Pagina(QTabWidget *pc, const QString &titulo, const QList<QPair<QString, QWidget *>> &campos)
{
    auto *p = new QWidget(pc);
    auto *f = new QFormLayout(p);
    for (const auto &[etiqueta, control] : campos) {
        control->setParent(p);
        f->addRow(etiqueta, control);
    }
    pc->addTab(p, titulo);
    return p;
}
}

// Builds the controls only. Valor() is pure virtual and the derived object does not exist yet at
// this point, so nothing here may touch the value; that waits for Inicializar.
TFAtributoDinamicoABM::TFAtributoDinamicoABM(QWidget *parent) : TFDialogoBaseMDI(parent)
{
    auto *f = new QFormLayout(Cuerpo());
    auto *fila = new QHBoxLayout;
    DBLAtributo = new TDBZupelLookupComboBox(Cuerpo());
    DBLAtributo->SetPermiteNulo(false);
    m_atributos = new QSqlQueryModel(this);
    ANuevoAtributo = CrearAccion(this, QStringLiteral("Nuevo atributo"), {}, [this] { ANuevoAtributoExecute(); });
    Escritura::Marcar(ANuevoAtributo); // saved at once
    BBNuevo = new QToolButton(Cuerpo());
    BBNuevo->setDefaultAction(ANuevoAtributo);
    BBNuevo->setText(QStringLiteral("+"));
    fila->addWidget(DBLAtributo, 1);
    fila->addWidget(BBNuevo);
    f->addRow(QStringLiteral("Atributo:"), fila);
    // Only a choice the user makes reloads the definition.
    connect(DBLAtributo, &QComboBox::activated, this, [this] { ACambioDeAtributoExecute(); });

    PCValores = new QTabWidget(Cuerpo());
    MEValorTexto = new TZupelEdit;
    MEValorTexto->SetPermiteNulo(false);
    LimitarTexto(MEValorTexto, QStringLiteral("AtributosDinamicosDeInmueble"), QStringLiteral("valorTexto"));
    // The pages must be created in the order of the type ids, because MostrarAtributo finds a page
    // by its tab index: type 1 is tab 0, and so on up to type 6 at tab 5. A new type goes at the
    // end.
    TSTexto = Pagina(PCValores, QStringLiteral("Valor Texto"), {{QStringLiteral("Valor :"), MEValorTexto}});
    MFEValorNumerico = Numero(nullptr, 0);
    TSNumerico = Pagina(PCValores, QStringLiteral("Valor Numérico"), {{QStringLiteral("Valor :"), MFEValorNumerico}});
    MFEValorImporte = Numero(nullptr, 2);
    TSImporte = Pagina(PCValores, QStringLiteral("Valor Importe"), {{QStringLiteral("Valor :"), MFEValorImporte}});
    auto *grupo = new QGroupBox;
    auto *g = new QHBoxLayout(grupo);
    RBSi = new QRadioButton(QStringLiteral("Sí"), grupo);
    RBNo = new QRadioButton(QStringLiteral("No"), grupo);
    g->addWidget(RBSi);
    g->addWidget(RBNo);
    RGValorBoolean = new QButtonGroup(this);
    RGValorBoolean->addButton(RBSi, 0);
    RGValorBoolean->addButton(RBNo, 1);
    // One of the two is checked from the start, so the exclusive group always has an answer to
    // read.
    RBSi->setChecked(true);
    TSValorBoolean = Pagina(PCValores, QStringLiteral("Valor Si - No"), {{QString(), grupo}});
    MFEValorRNDesde = Numero(nullptr, 0);
    MFEValorRNHasta = Numero(nullptr, 0);
    TSRangoNumerico = Pagina(PCValores, QStringLiteral("Valor Rango Numérico"),
                             {{QStringLiteral("Desde :"), MFEValorRNDesde}, {QStringLiteral("Hasta :"), MFEValorRNHasta}});
    MFEValorImpDesde = Numero(nullptr, 2);
    MFEValorImpHasta = Numero(nullptr, 2);
    TSRangoImporte = Pagina(PCValores, QStringLiteral("Valor Rango Importes"),
                            {{QStringLiteral("Desde :"), MFEValorImpDesde}, {QStringLiteral("Hasta :"), MFEValorImpHasta}});
    f->addRow(PCValores);
    MEDescValor = new TZupelEdit(Cuerpo());
    LimitarTexto(MEDescValor, QStringLiteral("AtributosDinamicosDeInmueble"), QStringLiteral("descValor"));
    f->addRow(QStringLiteral("Desc.:"), MEDescValor);
    resize(440, 260);
}

// Runs the catalogue query again on the same model and binds it to the combo, with column 0 as the
// key and column 1 as the text. It can throw, and both callers catch.
void TFAtributoDinamicoABM::AbrirAtributos()
{
    AbrirLista(m_atributos, Reglas::SQLAtributos());
    DBLAtributo->SetLista(m_atributos, 0, 1);
}

bool TFAtributoDinamicoABM::Inicializar(QChar modo, const QVariantMap &fila)
{
    try {
        AbrirAtributos();
        if (modo == u'M') {
            CargarFila(fila);
            // An existing value keeps its attribute, so neither choosing nor adding one is
            // offered.
            DBLAtributo->setEnabled(false);
            ANuevoAtributo->setEnabled(false);
            MostrarAtributo();
            return true;
        }
        // An empty catalogue still opens: adding an attribute is then the
        // only thing to do, and it is done from here.
        const int inicial = Reglas::AtributoInicial();
        // A starting id of 0 means that there is no attribute to begin with. The value then keeps
        // its empty definition and MostrarAtributo hides the pages.
        if (inicial) Valor().SetAtributoDinamico(TAtributoDinamico(inicial));
        MostrarAtributo();
        return true;
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return false;
    }
}

void TFAtributoDinamicoABM::SeleccionarAtributo(int idAtributoDinamico)
{
    try {
        Valor().SetAtributoDinamico(TAtributoDinamico(idAtributoDinamico));
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
    }
    // Runs after a failure too, so the combo goes back to the attribute the value really holds
    // instead of the one that could not be loaded.
    MostrarAtributo();
}

void TFAtributoDinamicoABM::MostrarAtributo()
{
    const TValorAtributoDinamico &v = Valor();
    // Id 0 is passed as a null value, so the combo shows no choice rather than looking for a row
    // with key 0.
    DBLAtributo->SetValor(v.AtributoDinamico.idAtributoDinamico ? QVariant(v.AtributoDinamico.idAtributoDinamico) : QVariant());
    const QList<QWidget *> paginas{TSTexto, TSNumerico, TSImporte, TSValorBoolean, TSRangoNumerico, TSRangoImporte};
    const int tipo = v.IdTipo();
    if (tipo >= 1 && tipo <= int(paginas.size())) {
        // Just the page of the current type stays visible. For type 4 the loop shows tab 3, the
        // yes or no page, and hides the other five.
        for (int i = 0; i < paginas.size(); ++i) PCValores->setTabVisible(i, i == tipo - 1);
        PCValores->setCurrentIndex(tipo - 1);
        PCValores->setVisible(true);
        // Every page is filled, not just the visible one, so no text typed for a previous
        // attribute stays behind in a hidden control.
        MEValorTexto->setText(v.valorTexto);
        MFEValorNumerico->SetValue(v.valorNumerico);
        MFEValorImporte->SetValue(v.valorImporte.ToDouble());
        (v.valorBoolean ? RBSi : RBNo)->setChecked(true);
        MFEValorRNDesde->SetValue(v.valorNumericoRangoDesde);
        MFEValorRNHasta->SetValue(v.valorNumericoRangoHasta);
        MFEValorImpDesde->SetValue(v.valorImporteRangoDesde.ToDouble());
        MFEValorImpHasta->SetValue(v.valorImporteRangoHasta.ToDouble());
    } else if (v.AtributoDinamico.idAtributoDinamico == 0) {
        PCValores->setVisible(false); // nothing chosen yet
    } else {
        MensajeInformacion(QStringLiteral("Tipo no soportado."));
    }
    MEDescValor->setText(v.descValor);
}

// Serves both the user's choice in the combo and a newly added attribute. With no choice the value
// is left alone.
void TFAtributoDinamicoABM::ACambioDeAtributoExecute()
{
    const QVariant id = DBLAtributo->Valor();
    if (!id.isNull()) SeleccionarAtributo(id.toInt());
}

void TFAtributoDinamicoABM::ANuevoAtributoExecute()
{
    TFNuevoAtributoDinamico d(this);
    if (d.exec() != QDialog::Accepted) return;
    try {
        // The list is reloaded before the new id is selected, since the old rows do not contain
        // it.
        AbrirAtributos();
    } catch (const EZupel &e) {
        MensajeAdvertencia(e.Mensaje());
        return;
    }
    DBLAtributo->SetValor(d.GetIdAtributoDinamico());
    // Called directly because QComboBox does not emit activated when the choice is made from code.
    ACambioDeAtributoExecute();
}

// Moves the controls into the value, reading just the fields of the current type; the fields of
// other types keep what they had. The numeric readers may throw EZupel, which AAceptarExecute
// turns into a message.
void TFAtributoDinamicoABM::LeerValores()
{
    // Everything is read before anything is stored, so a bad entry leaves
    // the value as it was.
    TValorAtributoDinamico v = Valor();
    switch (TIdTipoAtributo(v.IdTipo())) {
    case TIdTipoAtributo::Texto: v.valorTexto = MEValorTexto->text(); break;
    // The reader gets the typed text along with the label of its field, and the range cases pass
    // the label of each bound.
    case TIdTipoAtributo::Entero: v.valorNumerico = Reglas::LeerEntero(MFEValorNumerico->text(), QStringLiteral("Valor")); break;
    case TIdTipoAtributo::Importe: v.valorImporte = Reglas::LeerImporte(MFEValorImporte->text(), QStringLiteral("Valor")); break;
    case TIdTipoAtributo::SiNo: v.valorBoolean = RBSi->isChecked(); break;
    case TIdTipoAtributo::RangoEntero:
        v.valorNumericoRangoDesde = Reglas::LeerEntero(MFEValorRNDesde->text(), QStringLiteral("Desde"));
        v.valorNumericoRangoHasta = Reglas::LeerEntero(MFEValorRNHasta->text(), QStringLiteral("Hasta"));
        break;
    case TIdTipoAtributo::RangoImporte:
        v.valorImporteRangoDesde = Reglas::LeerImporte(MFEValorImpDesde->text(), QStringLiteral("Desde"));
        v.valorImporteRangoHasta = Reglas::LeerImporte(MFEValorImpHasta->text(), QStringLiteral("Hasta"));
        break;
    }
    v.descValor = MEDescValor->text();
    // The assignment goes through a reference to the base type, so it replaces the common part and
    // leaves whatever the derived object adds.
    Valor() = v;
}

// Checks in two steps: first that the entry is complete for its type, then that it can be read.
// Either failure shows a message and leaves the dialog open with the entries intact; accept runs
// only once the value is updated.
void TFAtributoDinamicoABM::AAceptarExecute()
{
    if (!Reglas::ValoresCompletos(Valor().IdTipo(), MEValorTexto->text())) {
        MensajeInformacion(Reglas::MensajeIncompleto);
        return;
    }
    try {
        LeerValores();
    } catch (const EZupel &e) {
        MensajeInformacion(e.Mensaje());
        return;
    }
    accept();
}

TFAtributoDinamicoDeInmuebleABM::TFAtributoDinamicoDeInmuebleABM(QWidget *parent) : TFAtributoDinamicoABM(parent)
{
    SetTitulo(QStringLiteral("Atributo"));
}

TFAtributoDinamicoDeSolicitudABM::TFAtributoDinamicoDeSolicitudABM(QWidget *parent) : TFAtributoDinamicoABM(parent)
{
    SetTitulo(QStringLiteral("Nuevo Atributo"));
}
