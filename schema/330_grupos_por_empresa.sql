-- Each agency keeps its own groups and group rights: one agency's
-- administrator changes only the groups its own users belong to.
-- esAdministrador marks the groups whose users may reach everything (each
-- agency has its own; the template company 1 keeps the one every new
-- agency copies).
ALTER TABLE Grupos ADD COLUMN idEmpresa INTEGER REFERENCES Empresa(idEmpresa);
ALTER TABLE Grupos ADD COLUMN esAdministrador SMALLINT DEFAULT 0;
ALTER TABLE Grupos_Modulos_Exe ADD COLUMN idEmpresa INTEGER REFERENCES Empresa(idEmpresa);
ALTER TABLE Grupos_Menu_Items ADD COLUMN idEmpresa INTEGER REFERENCES Empresa(idEmpresa);

UPDATE Grupos SET esAdministrador = CASE WHEN idGrupo = 1 THEN 1 ELSE 0 END;

-- A group goes to the template company when it is the administrators' one,
-- has no users or has users of company 1; otherwise to the first agency
-- whose users are in it. Every other agency with users in it gets its own
-- copy (with the same rights) and its users move to the copy.
UPDATE Grupos SET idEmpresa = CASE
  WHEN idGrupo = 1 OR EXISTS (SELECT 1 FROM Usuarios u WHERE u.idGrupo = Grupos.idGrupo AND u.idEmpresa = 1) THEN 1
  ELSE COALESCE((SELECT MIN(u.idEmpresa) FROM Usuarios u WHERE u.idGrupo = Grupos.idGrupo), 1) END;

CREATE TABLE CopiasDeGrupos (idGrupo INTEGER, idEmpresa INTEGER, idNuevo INTEGER);
INSERT INTO CopiasDeGrupos (idGrupo, idEmpresa, idNuevo)
SELECT x.idGrupo, x.idEmpresa, (SELECT MAX(idGrupo) FROM Grupos) + ROW_NUMBER() OVER (ORDER BY x.idGrupo, x.idEmpresa)
FROM (SELECT DISTINCT u.idGrupo, u.idEmpresa FROM Usuarios u JOIN Grupos g ON g.idGrupo = u.idGrupo
      WHERE u.idEmpresa <> g.idEmpresa) x;
INSERT INTO Grupos (idGrupo, Grupo, permiteAlta, permiteModificacion, permiteBaja, esAdministrador, idEmpresa)
SELECT c.idNuevo, g.Grupo, g.permiteAlta, g.permiteModificacion, g.permiteBaja, g.esAdministrador, c.idEmpresa
FROM CopiasDeGrupos c JOIN Grupos g ON g.idGrupo = c.idGrupo;
INSERT INTO Grupos_Modulos_Exe (idGrupo, idModuloExe)
SELECT c.idNuevo, m.idModuloExe FROM CopiasDeGrupos c JOIN Grupos_Modulos_Exe m ON m.idGrupo = c.idGrupo;
INSERT INTO Grupos_Menu_Items (idGrupo, idModuloExe, MenuItemName)
SELECT c.idNuevo, m.idModuloExe, m.MenuItemName FROM CopiasDeGrupos c JOIN Grupos_Menu_Items m ON m.idGrupo = c.idGrupo;
UPDATE Usuarios SET idGrupo = (SELECT c.idNuevo FROM CopiasDeGrupos c
                               WHERE c.idGrupo = Usuarios.idGrupo AND c.idEmpresa = Usuarios.idEmpresa)
WHERE EXISTS (SELECT 1 FROM CopiasDeGrupos c WHERE c.idGrupo = Usuarios.idGrupo AND c.idEmpresa = Usuarios.idEmpresa);
DROP TABLE CopiasDeGrupos;

UPDATE Grupos_Modulos_Exe SET idEmpresa = (SELECT g.idEmpresa FROM Grupos g WHERE g.idGrupo = Grupos_Modulos_Exe.idGrupo);
UPDATE Grupos_Menu_Items SET idEmpresa = (SELECT g.idEmpresa FROM Grupos g WHERE g.idGrupo = Grupos_Menu_Items.idGrupo);
CREATE INDEX IX_Grupos_Empresa ON Grupos(idEmpresa);

AISLAR Grupos;
AISLAR Grupos_Modulos_Exe;
AISLAR Grupos_Menu_Items;
