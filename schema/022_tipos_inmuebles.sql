-- Property types of each company. The prefix (Sigla) and its counter (indice)
-- make the property codes; the rows of company 1 are the template a new
-- account copies.

CREATE TABLE TiposDeInmuebles (
  idTipo IDENTIDAD,
  Nombre VARCHAR(50) NOT NULL,
  Sigla VARCHAR(2) NOT NULL,
  indice INTEGER DEFAULT 0,
  aplicaTopeFacturableAlq SMALLINT DEFAULT 0,
  diaVto INTEGER,
  diaVtoImpresion INTEGER,
  diaVtoProp INTEGER,
  diaInicialCalculoMora INTEGER,
  idGrupoInmuebles INTEGER,
  idTipoWeb INTEGER,
  fechaAlta DATE,
  fechaMod DATE,
  idUsuario INTEGER,
  idEmpresa INTEGER NOT NULL REFERENCES Empresa(idEmpresa),
  estado VARCHAR(1)
);
CREATE UNIQUE INDEX UX_TiposDeInmuebles_Sigla ON TiposDeInmuebles (idEmpresa, minusculas(Sigla));

-- Groups of the details page: 1 house, country house, shop; 2 flats; 3 land; 4 farm.
INSERT INTO TiposDeInmuebles (Nombre, Sigla, indice, aplicaTopeFacturableAlq, diaVto, diaVtoImpresion, diaVtoProp,
                              diaInicialCalculoMora, idGrupoInmuebles, idEmpresa, estado) VALUES
 ('Casa', 'CA', 0, 0, 10, 5, 10, 1, 1, 1, 'A'),
 ('Departamento', 'DE', 0, 0, 10, 5, 10, 1, 2, 1, 'A'),
 ('PH', 'PH', 0, 0, 10, 5, 10, 1, 2, 1, 'A'),
 ('Local', 'LO', 0, 0, 10, 5, 10, 1, 1, 1, 'A'),
 ('Oficina', 'OF', 0, 0, 10, 5, 10, 1, 2, 1, 'A'),
 ('Quinta', 'QU', 0, 0, 10, 5, 10, 1, 1, 1, 'A'),
 ('Terreno', 'TE', 0, 0, 10, 5, 10, 1, 3, 1, 'A'),
 ('Campo', 'CM', 0, 0, 10, 5, 10, 1, 4, 1, 'A'),
 ('Cochera', 'CO', 0, 0, 10, 5, 10, 1, 0, 1, 'A'),
 ('Galpón', 'GA', 0, 0, 10, 5, 10, 1, 0, 1, 'A');
