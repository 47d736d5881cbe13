-- The maker's notices to the agencies: addressed to one company or, with
-- idEmpresa -1, to all of them except those listed as excluded. Rows are
-- written outside the program.
CREATE TABLE MensajesParaEmpresas (
  idMensaje IDENTIDAD,
  idEmpresa INTEGER NOT NULL,
  fecha TIMESTAMP,
  activa SMALLINT DEFAULT 1,
  descripcion VARCHAR(255),
  link VARCHAR(100),
  titulo VARCHAR(50)
);
CREATE INDEX IX_MensajesParaEmpresas_Empresa ON MensajesParaEmpresas(idEmpresa, activa);

CREATE TABLE MensajesEmpresasExcluidos (
  idMensaje INTEGER NOT NULL REFERENCES MensajesParaEmpresas(idMensaje),
  idEmpresa INTEGER NOT NULL,
  PRIMARY KEY (idMensaje, idEmpresa)
);

-- Condominiums: the key, the name and the company; the condominium register
-- adds the rest. The start screen counts them.
CREATE TABLE CO_Consorcios (
  idConsorcio IDENTIDAD,
  nombre VARCHAR(100),
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa)
);
CREATE INDEX IX_CO_Consorcios_Empresa ON CO_Consorcios(idEmpresa);

-- Each agency reaches only its own rows on the shared server; the notices
-- addressed to every agency are read by all.
AISLAR MensajesParaEmpresas COMPARTIENDO idEmpresa = -1;
AISLAR MensajesEmpresasExcluidos;
AISLAR CO_Consorcios;
