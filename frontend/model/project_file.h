// The project file: a labelled, line-oriented text file that holds a whole project and is
// the engine's input. Its first line carries the weather seed, the simulated weeks per
// month and the unit tag; the body follows in a fixed order of sections. Every line ends
// with CR LF; a label fills columns 1-10 and its value starts in column 11.
#pragma once

#include "frontend/model/atomic_file.h"
#include "frontend/model/project_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace kalvano::model {

// Line 1: "KAL-VANO  ", the seed in columns 11-20, the weeks in integer form in 21-23, one
// blank, the unit tag ("IP" or "SI"). A seed longer than 10 characters is cut.
std::string InputHeaderLine(std::string_view seed, int weeksPerMonth, std::string_view tag);

// Body writers. `out` holds line 1 already; each writes the rest of the file from the model,
// commits it (the earlier file stays intact when any step fails) and returns true when the
// caller must end the program (a save made while leaving it, EndAfterSave = 1).
// WriteInputFile writes the values as held; WriteInputFileIP writes an SI model in
// inch-pound units and WriteInputFileSI an inch-pound model in SI units.
bool WriteInputFile(ProjectModel& m, AtomicFile& out);
bool WriteInputFileIP(ProjectModel& m, AtomicFile& out);
bool WriteInputFileSI(ProjectModel& m, AtomicFile& out);

enum class BodyWriter { AsHeld, ToInchPound, ToSI };
// Writes a whole project file: line 1 from WeatherSeed and WeeksPerMonth with `tag`, then
// the chosen body. Returns the body writer's "end requested".
bool WriteProjectFile(ProjectModel& m, const std::string& path, std::string_view tag,
                      BodyWriter body);

// A design temperature of a project in `unitSystem` as the file that a run reads holds it: as
// held for an inch-pound project, converted to degrees F as the inch-pound writer converts it
// for an SI one.
std::string DesignTempForRun(double value, int unitSystem);
// Economics item `item` (0 to 10), as held in a project in `unitSystem`, as the file that a run
// reads holds it: "0.0" for an empty item; for an SI project the gas and water costs converted
// as the inch-pound writer converts them.
std::string EconomicsForRun(int item, const std::string& held, int unitSystem);
// Item `item` of the project's head, as held in a project in `unitSystem`, as the file that a
// run reads holds it: "0" for an empty item; for an SI project the floor area and the
// construction cost converted as the inch-pound writer converts them.
std::string ProjectItemForRun(int item, const std::string& held, int unitSystem);
// A monthly value of weather row `row` (0-based) for month `month` (1 to 12) as its six-column
// field `field` of a project in `unitSystem` holds it, as the file that a run reads holds it: as
// held for an inch-pound project, converted as the inch-pound writer writes it for an SI one,
// right-aligned in the columns that it may fill (January's six; a later one's last five, as it
// keeps a blank before it).
std::string MonthValueForRun(int row, std::string_view field, int unitSystem, std::size_t month);
// The station elevation as the station line of a project in `unitSystem` holds it, as the file
// that a run reads holds it: as held, or for an SI project converted to feet as the inch-pound
// writer writes it (ElevationInFeet), after a blank.
std::string ElevationForRun(std::string_view field, int unitSystem);

// Zone field `field` (3 to 30), surface value `k` (0 to 13 of a row) and wall or window type
// value `k` (0 to 6), as held in a project in `unitSystem`, as the file that a run reads holds
// them: as held (a surface's real as the writer prints it), or for an SI project converted as
// the inch-pound writer converts them.
std::string ZoneFieldForRun(int field, const std::string& held, int unitSystem);
std::string SurfaceValueForRun(std::size_t k, std::string_view held, int unitSystem);
std::string TypeValueForRun(std::size_t k, const std::string& held, int unitSystem);

// A set point of an SI project's temperature profile, held as `held` (degrees C), as the file
// that a run reads holds it (degrees F, to a tenth).
std::string SetPointForRun(std::string_view held);

// A header value of a building matrix's level that the writers convert between the unit
// systems: its line (an index into the matrix's lines) and its header line (1 grid size,
// 4 room height, 5 floor area, 6 section area; the value stands from column 15).
struct MatrixValue {
  std::size_t line;
  int header;
};
// The header values of an SI project's building matrix `lines` that the inch-pound writer
// converts for a run, and the text that the run file holds of one, held as `held`.
std::vector<MatrixValue> ConvertedMatrixValues(const std::vector<std::string>& lines);
std::string MatrixValueForRun(int header, std::string_view held);

// The body as the writer `body` writes it, added to `out` without writing the file, with
// `matrix` (the lines of sketch/bld_mtx.all) as the building matrix: for a caller that
// writes the file together with others.
void BuildInputBody(ProjectModel& m, AtomicFile& out, BodyWriter body,
                    const std::vector<std::string>& matrix);

// Proves the bytes of a project file before they take the place of the file at `path`: reads
// them as ReadInputFile reads a file, writing nothing and leaving the model as it is. Bytes
// that the reader refuses throw UnprovedSaveError of its refusal. Every project-file writer
// proves its file so, so that no save leaves a file that the program cannot open again.
void ProveProjectText(const ProjectModel& m, const std::string& bytes, const std::string& path);

// A save refused because the reader would refuse the file it writes (`refused`): the same
// error number, naming `path`, told as the save's own fault, with what the reader found:
// "The project was not saved, because KAL-VANO could not open again the file it was writing:
// its temperature profile 1 holds "x" as its value 3, which is no number.  The file of this
// name, if any, is left as it was.  Correct what is named here, then save again."
FileError UnprovedSaveError(const FileError& refused, const std::string& path);
inline constexpr std::string_view kUnprovedSaveLead =
    "The project was not saved, because KAL-VANO could not open again the file it was writing: ";
inline constexpr std::string_view kUnprovedSaveTail =
    "  The file of this name, if any, is left as it was.  Correct what is named here, then save again.";

// Reads line 1 of ProjectFile into WeatherSeed and WeeksPerMonth; when the file cannot be
// read, the seed becomes the text of the last random number and the weeks 4.
void ReadProjectHeader(ProjectModel& m);

// Rebuilds the model from a project file, writes temp/temp<code>.zon for every zone and
// sketch/bld_mtx.all from the file's building matrix. The file is parsed into a copy of
// the model; a failure (FileError) leaves the model and those files as they were. A UTF-8
// byte-order mark before line 1 is skipped. Refused: a file too big to read, or memory
// running out (7); weeks per month that are not a number 1 to 4 (62); a number stored in
// the model that is not finite or that its type cannot hold (6); a type id or profile
// number outside 0..50 (9); a station line whose values the engine would read otherwise
// than this program (62, naming the value and the line); a building matrix whose last level
// section ends before its last line, as the sketch tells a sketch file cut short (62, cut
// short, naming the file). A matrix that holds no level is read as it stands.
void ReadInputFile(ProjectModel& m, const std::string& path);

// The files that reading a project file writes besides the model: temp/temp<code>.zon of
// each zone, then sketch/bld_mtx.all, built but not yet written.
struct WorkingFiles {
  std::vector<AtomicFile> zones;
  AtomicFile matrix{""};
  std::vector<const AtomicFile*> all() const;
};
// Reads the project file as ReadInputFile does, but writes none of its files: they are
// returned, for the caller to write together with files of its own (CommitAll). A failure
// (FileError) leaves the model as it was; on success the model holds the project.
WorkingFiles ReadInputFileUnwritten(ProjectModel& m, const std::string& path);

// A file name under the base folder unless it is already absolute.
std::string ResolvePath(const ProjectModel& m, const std::string& name);

// The outdoor-air field as it is stored and written: a code "CP", "CS" or "PA" (any case)
// is upper-cased; any other text gets "CP" in front.
std::string NormalizeOutdoorAir(std::string_view field);
// The outdoor-air field of an inch-pound model as WriteInputFileSI writes it: "CP" (or no
// code) rates in litres per second per person, "CS" rates in litres per second per square
// metre, "PA" percentages unchanged; the code stays in characters 1-2.
std::string OutdoorAirInSI(std::string_view field);

// The floor area (project item 8) of an inch-pound model as WriteInputFileSI writes it.
std::string FloorAreaInSI(std::string_view area);

// A yes/no switch is on when its first non-blank character, upper-cased, is "Y".
bool SwitchOn(std::string_view text);

}  // namespace kalvano::model
