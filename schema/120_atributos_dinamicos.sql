-- Dynamic attributes: the six value types the program knows, the catalogue
-- of attributes (shared by every company: idEmpresa only records who added
-- a row), and the values a property has and a client request asks for.
-- A value row writes every value column; only those of its type mean
-- something.
CREATE TABLE TiposDeAtributo (
  idTipoAtributo INTEGER PRIMARY KEY,
  descTipoAtributo VARCHAR(50)
);
INSERT INTO TiposDeAtributo (idTipoAtributo, descTipoAtributo) VALUES
 (1, 'Texto'),
 (2, 'Numérico'),
 (3, 'Importe'),
 (4, 'Si - No'),
 (5, 'Rango numérico'),
 (6, 'Rango de importes');

-- Ids are the highest plus one, taken by the program under a table lock.
CREATE TABLE AtributosDinamicos (
  idAtributoDinamico INTEGER PRIMARY KEY,
  descAtributo VARCHAR(50) NOT NULL,
  idTipoAtributo INTEGER REFERENCES TiposDeAtributo(idTipoAtributo),
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE INDEX IX_AtributosDinamicos_Desc ON AtributosDinamicos(descAtributo);
CREATE INDEX IX_AtributosDinamicos_Tipo ON AtributosDinamicos(idTipoAtributo);

CREATE TABLE AtributosDinamicosDeInmueble (
  idDetalle IDENTIDAD,
  idInmueble INTEGER NOT NULL REFERENCES Inmuebles(idInmueble),
  idAtributoDinamico INTEGER NOT NULL REFERENCES AtributosDinamicos(idAtributoDinamico),
  descValor VARCHAR(50),
  valorTexto VARCHAR(50),
  valorNumerico INTEGER,
  valorImporte NUMERIC(19,4),
  valorBoolean SMALLINT,
  valorNumericoRangoDesde INTEGER,
  valorNumericoRangoHasta INTEGER,
  valorImporteRangoDesde NUMERIC(19,4),
  valorImporteRangoHasta NUMERIC(19,4)
);
-- The editor reads a property's values; the request matching looks values
-- up by attribute.
CREATE INDEX IX_AtributosDinamicosDeInmueble_Inmueble ON AtributosDinamicosDeInmueble(idInmueble);
CREATE INDEX IX_AtributosDinamicosDeInmueble_Atributo ON AtributosDinamicosDeInmueble(idAtributoDinamico, idInmueble);

CREATE TABLE SL_AtributosDinamicosDeSolicitud (
  idDetalle IDENTIDAD,
  idSolicitud INTEGER NOT NULL REFERENCES SL_Solicitudes(idSolicitud),
  idAtributoDinamico INTEGER NOT NULL REFERENCES AtributosDinamicos(idAtributoDinamico),
  descValor VARCHAR(50),
  valorTexto VARCHAR(50),
  valorNumerico INTEGER,
  valorImporte NUMERIC(19,4),
  valorBoolean SMALLINT,
  valorNumericoRangoDesde INTEGER,
  valorNumericoRangoHasta INTEGER,
  valorImporteRangoDesde NUMERIC(19,4),
  valorImporteRangoHasta NUMERIC(19,4)
);
CREATE INDEX IX_SL_AtributosDinamicosDeSolicitud_Solicitud ON SL_AtributosDinamicosDeSolicitud(idSolicitud);
CREATE INDEX IX_SL_AtributosDinamicosDeSolicitud_Atributo ON SL_AtributosDinamicosDeSolicitud(idAtributoDinamico, idSolicitud);
