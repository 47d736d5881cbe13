-- Rights: the programs a group may run, the main-menu items of each program
-- and the items a group may reach; the computers a company may log in from.

CREATE TABLE Modulos_Exe (
  idModuloExe IDENTIDAD,
  ExeName VARCHAR(100) NOT NULL
);

CREATE TABLE Grupos_Modulos_Exe (
  idGrupo INTEGER NOT NULL REFERENCES Grupos(idGrupo),
  idModuloExe INTEGER NOT NULL REFERENCES Modulos_Exe(idModuloExe),
  PRIMARY KEY (idGrupo, idModuloExe)
);

-- Kept in step with the main menu by the menu registration: idItem numbers
-- the items depth first, idItemPadre is the parent's number (Null for the root).
CREATE TABLE Menu_Items (
  idModuloExe INTEGER NOT NULL REFERENCES Modulos_Exe(idModuloExe),
  idItem INTEGER,
  MenuItemName VARCHAR(100) NOT NULL,
  Caption VARCHAR(100),
  idItemPadre INTEGER,
  PRIMARY KEY (idModuloExe, MenuItemName)
);

-- Names match Menu_Items without regard to case.
CREATE TABLE Grupos_Menu_Items (
  idGrupo INTEGER NOT NULL REFERENCES Grupos(idGrupo),
  idModuloExe INTEGER NOT NULL REFERENCES Modulos_Exe(idModuloExe),
  MenuItemName VARCHAR(100) NOT NULL,
  PRIMARY KEY (idGrupo, idModuloExe, MenuItemName)
);

-- No rows for a company means any computer may log in.
CREATE TABLE ControlAccesosEmpresa (
  idMacPermitida IDENTIDAD,
  idEmpresa INTEGER NOT NULL REFERENCES Empresa(idEmpresa),
  macPermitida VARCHAR(50),
  descripcion VARCHAR(100)
);
CREATE INDEX IX_ControlAccesosEmpresa_Empresa ON ControlAccesosEmpresa(idEmpresa);

CREATE INDEX IX_LoginInfo_Empresa ON LoginInfo(idEmpresa, fecha);

INSERT INTO Modulos_Exe (idModuloExe, ExeName) VALUES (1, 'Halvorin');
