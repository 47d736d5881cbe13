/*
 * Routes every message, question and file dialog through one replaceable service, which is the
 * desktop one with Qt boxes until another is installed. The functions callers use pass their
 * arguments on to the current service, and names for saving are also checked here, whichever
 * service answered. The parent window and the error list presenter are shared state that the
 * desktop service reads each time it shows something.
 */
#include "widgets/Mensajes.h"
#include "base/Funciones.h"
#include "widgets/Colocacion.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {
// Becomes null by itself when the window is destroyed, so a later box gets no parent instead of a
// dangling one.
QPointer<QWidget> padre;

// The folder a file dialog opens in. One given that does not exist (a
// "Documents" folder never created) would open the working folder, which is
// the program's own and holds its database; the user's pictures, documents
// or home folder are taken instead, the first that exists.
QString CarpetaInicial(const QString &carpeta, bool imagenes)
{
    const QFileInfo dada(carpeta);
    // The path may end in a file name: for a proposed lista.xls that does not exist yet, it is
    // enough that its folder does.
    if (!carpeta.isEmpty() && (dada.isDir() || dada.absoluteDir().exists())) return carpeta;
    QList<QStandardPaths::StandardLocation> lugares{QStandardPaths::DocumentsLocation, QStandardPaths::HomeLocation};
    if (imagenes) lugares.prepend(QStandardPaths::PicturesLocation);
    for (const auto lugar : lugares)
        if (const QString c = QStandardPaths::writableLocation(lugar); !c.isEmpty() && QDir(c).exists()) return c;
    return QDir::homePath();
}
// Empty until one is set; meanwhile an error list is shown as a plain warning box.
Mensajes::TPresentadorLista presentadorLista;

// A box shown while a modal window is open (the login, a dialog) belongs
// to it: centred over it and above it, not over the window behind.
QWidget *Padre()
{
    if (QWidget *modal = QApplication::activeModalWidget()) return modal;
    return padre;
}

// A box placed as every dialog of the program (Colocacion): centred over
// the window it belongs to, or the screen while no window of the program
// is shown (a sign-up's welcome), and wholly inside the screen.
class TCaja : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *e) override
    {
        // The base goes first because QMessageBox settles its size while being shown, and centring
        // needs that size.
        QMessageBox::showEvent(e);
        Colocacion::Centrar(this);
    }
};

void Caja(QMessageBox::Icon icono, const QString &titulo, const QString &texto)
{
    TCaja(icono, titulo, texto, QMessageBox::Ok, Padre()).exec();
}

class TServicioEscritorio : public IServicioMensajes {
public:
    void Mostrar(TTipo tipo, const QString &titulo, const QString &texto) override
    {
        if (tipo == TTipo::ListaErrores) {
            // Undoes the join made in ListaErrores; an entry that itself holds a line break
            // reaches the presenter as two lines.
            if (presentadorLista) presentadorLista(Padre(), texto.split(u'\n'));
            else Caja(QMessageBox::Warning, titulo, texto);
            return;
        }
        switch (tipo) {
        case TTipo::Advertencia: Caja(QMessageBox::Warning, titulo, texto); break;
        case TTipo::Error: Caja(QMessageBox::Critical, titulo, texto); break;
        default: Caja(QMessageBox::Information, titulo, texto); break;
        }
    }
    bool Confirmar(const QString &titulo, const QString &texto) override
    {
        TCaja box(QMessageBox::Question, titulo, texto, QMessageBox::NoButton, Padre());
        QPushButton *si = box.addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        box.exec();
        // Just the Sí button counts as a yes: closing the box or pressing Escape gives false.
        return box.clickedButton() == si;
    }
    int Elegir(const QString &titulo, const QString &texto, const QStringList &botones) override
    {
        TCaja box(QMessageBox::Question, titulo, texto, QMessageBox::NoButton, Padre());
        QList<QAbstractButton *> lista;
        for (const QString &b : botones) lista << box.addButton(b, QMessageBox::AcceptRole);
        box.exec();
        // The position in `botones`, from 0, whatever order the platform shows them in; -1 when
        // the box ended with no button clicked.
        return int(lista.indexOf(box.clickedButton()));
    }
    QString ElegirArchivo(TTipo tipo, const QString &titulo, const QString &carpeta, const QString &filtro) override
    {
        if (tipo == TTipo::GuardarArchivo) return QFileDialog::getSaveFileName(Padre(), titulo, CarpetaInicial(carpeta, false), filtro);
        if (tipo == TTipo::Carpeta) return QFileDialog::getExistingDirectory(Padre(), titulo, CarpetaInicial(carpeta, false));
        // Any kind other than saving or a folder opens an existing file, and only here may the
        // pictures folder stand in for a missing one.
        return QFileDialog::getOpenFileName(Padre(), titulo, CarpetaInicial(carpeta, true), filtro);
    }
    QStringList ElegirArchivos(const QString &titulo, const QString &carpeta, const QString &filtro) override
    {
        return QFileDialog::getOpenFileNames(Padre(), titulo, CarpetaInicial(carpeta, true), filtro);
    }
    QString GuardarComo(const QString &titulo, const QString &propuesto, const QString &filtro, const QString &extension) override
    {
        const auto dialogo = Mensajes::DialogoGuardarComo(padre, titulo, propuesto, filtro, extension);
        if (dialogo->exec() != QDialog::Accepted || dialogo->selectedFiles().isEmpty()) return {};
        return dialogo->selectedFiles().first();
    }
};

std::shared_ptr<IServicioMensajes> &Actual()
{
    // Created on first use, so a message can be shown before anything was installed and does not
    // depend on the order in which globals are built.
    static std::shared_ptr<IServicioMensajes> s = std::make_shared<TServicioEscritorio>();
    return s;
}
}

std::shared_ptr<IServicioMensajes> Mensajes::Instalar(std::shared_ptr<IServicioMensajes> servicio)
{
    // The previous service is returned so that the caller can put it back later by installing it
    // again. Passing null installs a new desktop service, so there is one to answer at all times.
    auto previo = Actual();
    Actual() = servicio ? std::move(servicio) : std::make_shared<TServicioEscritorio>();
    return previo;
}

// The reference lasts while that service is installed or someone else holds it; do not keep it
// across an Instalar.
IServicioMensajes &Mensajes::Servicio() { return *Actual(); }
void Mensajes::SetVentanaPadre(QWidget *p) { padre = p; }

void Mensajes::Informacion(const QString &texto, const QString &titulo)
{
    Servicio().Mostrar(IServicioMensajes::TTipo::Informacion, titulo, texto);
}
void Mensajes::Advertencia(const QString &texto, const QString &titulo)
{
    Servicio().Mostrar(IServicioMensajes::TTipo::Advertencia, titulo, texto);
}
void Mensajes::Error(const QString &texto, const QString &titulo)
{
    Servicio().Mostrar(IServicioMensajes::TTipo::Error, titulo, texto);
}
// Callers give the text first and the title second; the service takes them the other way round,
// here and in the functions around it.
bool Mensajes::Confirmar(const QString &texto, const QString &titulo) { return Servicio().Confirmar(titulo, texto); }
int Mensajes::Elegir(const QString &texto, const QStringList &botones, const QString &titulo)
{
    return Servicio().Elegir(titulo, texto, botones);
}

void Mensajes::SetPresentadorLista(TPresentadorLista presentador) { presentadorLista = std::move(presentador); }

void Mensajes::ListaErrores(const QStringList &lineas)
{
    Servicio().Mostrar(IServicioMensajes::TTipo::ListaErrores, QStringLiteral("Atención"), lineas.join(u'\n'));
}

// Used by a service that does not override it: the name comes from ElegirArchivo and gets the
// extension if it lacks it. With "xls", "lista" becomes "lista.xls" and "LISTA.XLS" stays. An
// empty answer stays empty, so a cancel does not turn into a file called ".xls".
QString IServicioMensajes::GuardarComo(const QString &titulo, const QString &propuesto, const QString &filtro,
                                      const QString &extension)
{
    const QString elegido = ElegirArchivo(TTipo::GuardarArchivo, titulo, propuesto, filtro).trimmed();
    if (elegido.isEmpty() || extension.isEmpty() || elegido.endsWith(u'.' + extension, Qt::CaseInsensitive)) return elegido;
    return elegido + u'.' + extension;
}

// A service with no multiple choice of its own answers with one file at most, and with an empty
// list on cancel.
QStringList IServicioMensajes::ElegirArchivos(const QString &titulo, const QString &carpeta, const QString &filtro)
{
    const QString uno = ElegirArchivo(TTipo::AbrirArchivo, titulo, carpeta, filtro);
    return uno.isEmpty() ? QStringList() : QStringList{uno};
}

QStringList Mensajes::ElegirArchivos(const QString &titulo, const QString &carpeta, const QString &filtro)
{
    return Servicio().ElegirArchivos(titulo, carpeta, filtro);
}

namespace {
// Asks through `preguntar` (given the path to propose) until the user
// cancels or names a file that will do: a name a file system would refuse,
// read as a wildcard, or that names nothing ("*", "", "...") is explained and
// the dialog opens again on the same folder.
QString NombreQueSirve(const QString &propuesto, const QString &extension, const std::function<QString(const QString &)> &preguntar)
{
    QString proponer = propuesto;
    for (;;) {
        const QString elegido = preguntar(proponer);
        if (elegido.isEmpty()) return {};
        const QFileInfo archivo(elegido);
        // An empty reason means that the name will do; just the last part of the path is judged,
        // not its folders.
        const QString motivo = MotivoNombreDeArchivo(archivo.fileName(), extension);
        if (motivo.isEmpty()) return elegido;
        Mensajes::Advertencia(motivo);
        const QFileInfo antes(propuesto);
        // Keeps the folder the user went to but returns to the name first proposed, so the refused
        // one is not offered again: with lista.xls proposed and "*" typed in another folder, the
        // next proposal is lista.xls in that folder. When the proposal was a folder or had no
        // name, the folder alone is proposed.
        proponer = antes.isDir() || antes.fileName().isEmpty() ? archivo.path() : QDir(archivo.path()).filePath(antes.fileName());
    }
}
}

QString Mensajes::GuardarComo(const QString &titulo, const QString &propuesto, const QString &filtro, const QString &extension)
{
    // The check wraps the service's answer, so an installed service needs no name check of its
    // own.
    return NombreQueSirve(propuesto, extension,
                          [&](const QString &p) { return Servicio().GuardarComo(titulo, p, filtro, extension); });
}

std::unique_ptr<QFileDialog> Mensajes::DialogoGuardarComo(QWidget *padre, const QString &titulo, const QString &propuesto,
                                                          const QString &filtro, const QString &extension)
{
    auto dialogo = std::make_unique<QFileDialog>(padre, titulo, propuesto, filtro);
    dialogo->setAcceptMode(QFileDialog::AcceptSave);
    dialogo->setFileMode(QFileDialog::AnyFile);
    // Qt adds the suffix to a typed name that has none; a name with another suffix is left as
    // typed.
    dialogo->setDefaultSuffix(extension);
    dialogo->selectFile(propuesto);
    // The dialog is returned without being run; the caller owns it and runs it.
    return dialogo;
}

QString Mensajes::ElegirArchivo(IServicioMensajes::TTipo tipo, const QString &titulo, const QString &carpeta, const QString &filtro)
{
    const auto preguntar = [&](const QString &c) { return Servicio().ElegirArchivo(tipo, titulo, c, filtro); };
    // Names to save under are checked, with no extension as this call is given none. A file to
    // open or a folder is returned as picked.
    return tipo == IServicioMensajes::TTipo::GuardarArchivo ? NombreQueSirve(carpeta, {}, preguntar) : preguntar(carpeta);
}
