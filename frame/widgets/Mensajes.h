#pragma once
// Every message box, question, validation list and file dialog of the program
// goes through the one service installed here. The program installs the
// desktop one; tests install a scripted double that answers in order and
// fails on a box nobody expected.
#include "base/CapaVentanas.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

class IServicioMensajes {
public:
    enum class TTipo { Informacion, Advertencia, Error, Confirmacion, Opciones, ListaErrores, AbrirArchivo, GuardarArchivo, Carpeta };
    virtual ~IServicioMensajes() = default;
    virtual void Mostrar(TTipo tipo, const QString &titulo, const QString &texto) = 0;
    // Yes/No question: true for Yes.
    virtual bool Confirmar(const QString &titulo, const QString &texto) = 0;
    // A choice among buttons: the index of the chosen one, -1 when closed.
    virtual int Elegir(const QString &titulo, const QString &texto, const QStringList &botones) = 0;
    // File dialogs: the chosen path, or empty when cancelled.
    virtual QString ElegirArchivo(TTipo tipo, const QString &titulo, const QString &carpetaInicial,
                                  const QString &filtro) = 0;
    // Save dialog whose default extension (without the dot) is its own, so
    // its overwrite question covers the final name. By default: the save
    // file dialog above, with the extension added to a name not ending in it.
    // Several files to open at once; by default one file through ElegirArchivo.
    virtual QStringList ElegirArchivos(const QString &titulo, const QString &carpetaInicial, const QString &filtro);
    virtual QString GuardarComo(const QString &titulo, const QString &propuesto, const QString &filtro,
                                const QString &extension);
};

namespace Mensajes {
// Installs a service (the previous one is returned); nullptr restores the desktop one.
std::shared_ptr<IServicioMensajes> Instalar(std::shared_ptr<IServicioMensajes> servicio);
IServicioMensajes &Servicio();
void SetVentanaPadre(QWidget *padre); // parent of the desktop boxes

void Informacion(const QString &texto, const QString &titulo = QStringLiteral("Información"));
void Advertencia(const QString &texto, const QString &titulo = QStringLiteral("Atención"));
void Error(const QString &texto, const QString &titulo = QStringLiteral("Error"));
bool Confirmar(const QString &texto, const QString &titulo = QStringLiteral("Confirmar"));
int Elegir(const QString &texto, const QStringList &botones, const QString &titulo = QStringLiteral("Atención"));
// How the desktop service shows validation lines: the program installs the
// list window (TFMensajes); without one a plain warning box lists them.
using TPresentadorLista = std::function<void(QWidget *padre, const QStringList &lineas)>;
void SetPresentadorLista(TPresentadorLista presentador);
// Validation lines shown together.
void ListaErrores(const QStringList &lineas);
QStringList ElegirArchivos(const QString &titulo, const QString &carpetaInicial, const QString &filtro);
QString ElegirArchivo(IServicioMensajes::TTipo tipo, const QString &titulo, const QString &carpetaInicial, const QString &filtro);
// The save dialogs (GuardarComo, and ElegirArchivo of a GuardarArchivo) take
// only a name a file can have: a wildcard ("*"), a reserved character, an
// empty name or one of dots alone is refused with a warning saying why, and
// the dialog opens again on the folder chosen, proposing the first name.
QString GuardarComo(const QString &titulo, const QString &propuesto, const QString &filtro, const QString &extension);
// The desktop's save dialog as GuardarComo shows it (for its checks).
std::unique_ptr<QFileDialog> DialogoGuardarComo(QWidget *padre, const QString &titulo, const QString &propuesto,
                                                const QString &filtro, const QString &extension);
}
