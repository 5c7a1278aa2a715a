/* The tables of the colour catalogue, as the program reads them. Names are compared and sorted
   with the Czech collation. Every column that the program reads without a NULL test may still
   be NULL here, so that catalogues that break that rule can be built for tests. */
CREATE TABLE verze (verze_exe INTEGER);

CREATE TABLE Vejir (
  vejir_id INTEGER NOT NULL PRIMARY KEY,
  vejir_jmeno VARCHAR(60) COLLATE PXW_CSY,
  vejir_typ CHAR(1),
  vejir_vlastni SMALLINT);

CREATE TABLE Odstin (
  odstin_id INTEGER NOT NULL PRIMARY KEY,
  odstin_jmeno VARCHAR(80) COLLATE PXW_CSY,
  odstin_R SMALLINT,
  odstin_G SMALLINT,
  odstin_B SMALLINT,
  odstin_notice VARCHAR(200));

CREATE TABLE Firma (
  firma_id INTEGER NOT NULL PRIMARY KEY,
  firma_jmeno VARCHAR(60) COLLATE PXW_CSY,
  firma_jednotka VARCHAR(10),
  firma_typ CHAR(1));

CREATE TABLE Odstin_in_vejir (
  OIV_odstin_id INTEGER NOT NULL,
  OIV_vejir_id INTEGER NOT NULL,
  OIV_firma_id INTEGER NOT NULL);
CREATE INDEX OIV_VEJIR_FIRMA ON Odstin_in_vejir (OIV_vejir_id, OIV_firma_id);

CREATE TABLE Firma_in_vejir (
  FIV_firma_id INTEGER NOT NULL,
  FIV_vejir_id INTEGER NOT NULL);
CREATE INDEX FIV_VEJIR ON Firma_in_vejir (FIV_vejir_id);

COMMIT;
