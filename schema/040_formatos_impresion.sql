-- Receipt layouts the company settings can choose from. A generic layout
-- (generico = 1) is offered to every company; the others are drawn on a
-- particular agency's stationery and are offered only to a company that
-- already uses them.

CREATE TABLE FormatosImpresionPagosInq (
  idFormato INTEGER PRIMARY KEY,
  descripcion VARCHAR(100) NOT NULL,
  generico SMALLINT DEFAULT 0 NOT NULL
);

CREATE TABLE FormatosImpresionPagosProp (
  idFormato INTEGER PRIMARY KEY,
  descripcion VARCHAR(100) NOT NULL,
  generico SMALLINT DEFAULT 0 NOT NULL
);

INSERT INTO FormatosImpresionPagosInq (idFormato, descripcion, generico) VALUES
 (1, 'Genérico (predeterminado)', 0),
 (2, 'Formulario preimpreso B', 0),
 (3, 'Formulario preimpreso C', 0),
 (4, 'Formulario preimpreso D', 0),
 (5, 'Formulario preimpreso E', 0),
 (6, 'Genérico', 1),
 (7, 'Membrete con detalle de conceptos', 0),
 (8, 'Genérico mini (talón oficina y talón inquilino)', 1),
 (9, 'Genérico A5', 1),
 (10, 'Genérico doble (original y duplicado)', 1),
 (11, 'Membrete doble (original y duplicado)', 0),
 (12, 'Genérico media hoja', 1);

INSERT INTO FormatosImpresionPagosProp (idFormato, descripcion, generico) VALUES
 (1, 'Liquidación en formulario preimpreso A', 0),
 (2, 'Recibo en formulario preimpreso B', 0),
 (3, 'Honorarios en formulario preimpreso C', 0),
 (4, 'Honorarios en formulario preimpreso D', 0),
 (5, 'Formulario preimpreso E', 0),
 (6, 'Genérico', 1),
 (7, 'Membrete con detalle de conceptos', 0),
 (8, 'Liquidación de alquileres en hoja oficio', 0),
 (10, 'Genérico doble (original y duplicado)', 1),
 (11, 'Membrete doble (original y duplicado)', 0),
 (12, 'Genérico media hoja', 1);
