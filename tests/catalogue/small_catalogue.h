#pragma once
// The small catalogue of the tests' own, as rows for a catalogue that isql-fb builds.
#include <string>

#include "support/catalogue_file.h"

namespace catalogue_test {

// A small catalogue with every case the catalogue window has to handle:
// - "Jaro" (alkyd) twice under one name, ids 1 and 2, "Lazura" offered only for id 2;
// - "Podzim" (dispersion) whose shades' names and ids sort differently, in two paint kinds;
// - the paint kinds of a fan deck come in the order of their names ("Email" first), as the
//   engine returns the distinct rows;
// - "Vlastní zahrada" (own, dispersion) with shades without colour values and notes;
// - "Zima" (own, alkyd), "Prázdný" without paint kinds, "Cizí" of an unknown type.
inline const std::string SmallCatalogue = test_files::UsableVersion + R"(
INSERT INTO Firma VALUES (1, 'Fasádní', 'l', 'd');
INSERT INTO Firma VALUES (2, 'Email', 'kg', 'a');
INSERT INTO Firma VALUES (3, 'Lazura', 'ml', 'a');
INSERT INTO Vejir VALUES (1, 'Jaro', 'a', 0);
INSERT INTO Vejir VALUES (2, 'Jaro', 'a', 0);
INSERT INTO Vejir VALUES (3, 'Podzim', 'd', 0);
INSERT INTO Vejir VALUES (4, 'Vlastní zahrada', 'd', 1);
INSERT INTO Vejir VALUES (5, 'Prázdný', 'd', 0);
INSERT INTO Vejir VALUES (6, 'Cizí', 'x', 0);
INSERT INTO Vejir VALUES (7, 'Zima', 'a', 1);
INSERT INTO Firma_in_vejir VALUES (1, 1);
INSERT INTO Firma_in_vejir VALUES (2, 1);
INSERT INTO Firma_in_vejir VALUES (3, 2);
INSERT INTO Firma_in_vejir VALUES (1, 3);
INSERT INTO Firma_in_vejir VALUES (2, 3);
INSERT INTO Firma_in_vejir VALUES (1, 4);
INSERT INTO Firma_in_vejir VALUES (1, 6);
INSERT INTO Firma_in_vejir VALUES (2, 7);
INSERT INTO Odstin VALUES (11, 'Jarní zelená', 120, 200, 80, NULL);
INSERT INTO Odstin VALUES (12, 'Jarní žlutá', 250, 230, 90, NULL);
INSERT INTO Odstin VALUES (13, 'Jarní modrá', 90, 140, 220, NULL);
INSERT INTO Odstin VALUES (21, 'Lazura ořech', 93, 64, 55, NULL);
INSERT INTO Odstin VALUES (31, 'Zelená', 0, 128, 0, NULL);
INSERT INTO Odstin VALUES (32, 'Modrá', 0, 0, 255, NULL);
INSERT INTO Odstin VALUES (33, 'Černá', 0, 0, 0, NULL);
INSERT INTO Odstin VALUES (34, 'Bílá', 255, 255, 255, NULL);
INSERT INTO Odstin VALUES (41, 'Na objednávku', NULL, NULL, NULL, 'Namíchá prodejce');
INSERT INTO Odstin VALUES (42, 'Bez zelené', 100, NULL, 140, NULL);
INSERT INTO Odstin VALUES (71, 'Mrazivá', 200, 220, 255, NULL);
INSERT INTO Odstin_in_vejir VALUES (11, 1, 1);
INSERT INTO Odstin_in_vejir VALUES (12, 1, 1);
INSERT INTO Odstin_in_vejir VALUES (13, 1, 2);
INSERT INTO Odstin_in_vejir VALUES (21, 2, 3);
INSERT INTO Odstin_in_vejir VALUES (32, 3, 1);
INSERT INTO Odstin_in_vejir VALUES (34, 3, 1);
INSERT INTO Odstin_in_vejir VALUES (31, 3, 1);
INSERT INTO Odstin_in_vejir VALUES (33, 3, 1);
INSERT INTO Odstin_in_vejir VALUES (31, 3, 2);
INSERT INTO Odstin_in_vejir VALUES (33, 3, 2);
INSERT INTO Odstin_in_vejir VALUES (41, 4, 1);
INSERT INTO Odstin_in_vejir VALUES (42, 4, 1);
INSERT INTO Odstin_in_vejir VALUES (11, 6, 1);
INSERT INTO Odstin_in_vejir VALUES (71, 7, 2);
)";

}  // namespace catalogue_test
