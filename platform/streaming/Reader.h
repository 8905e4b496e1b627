#pragma once
// The form description reader: creates the components that a description lists and sets
// their published properties (TypeInfo.h) by name, in the order they are written.
//
// The format: UTF-8 text; '#' starts a comment that runs to the end of the line; line
// breaks and blanks only separate tokens. Class, property, constant, component and method
// names compare without regard to case.
//
//   # the main window
//   frmMain: TfrmMain {                         # Name: Class { ... } is a component
//       Caption = "Zavrion - " "Kelvane"        # adjacent strings join
//       Color = clBtnFace                       # a constant of the property's names
//       Font.Height = -11                       # a path into an owned object
//       BackObj.Gradient.Color1 = $804000       # hex: '$' and 1 to 8 digits
//       BorderIcons = [biSystemMenu, biMinimize]
//       OnCreate = FormCreate                   # a published method of the root
//       Panel1: TPanel {                        # a child: owned by the root, parented here
//           Align = alClient
//           Image1: TImage { Picture = file "pictures/image1.jpg" }
//       }
//       Grid1: TDBGridPlus {
//           DataSource = dsArtikel              # resolved once the whole text is read
//           Columns = (
//               { FieldName = "A_ArtikelNr"; Title.Caption = "ArtikelNr"; Width = 53 },
//               { FieldName = "A_ArtikelName"; Width = 177 },
//           )
//       }
//       dsArtikel: TDataSource { }
//       qryArtikel: TAdsQuery { SQL = ("select * from Artikel", "where A_ArtikelNr <> ''") }
//   }
//
// Grammar:
//   description := component
//   component   := Name ':' Class '{' { property | component } '}'
//   property    := Ident { '.' Ident } '=' value [';']
//   value       := ['-'] number | string { string } | Ident | 'file' string
//                | '[' [ Ident { ',' Ident } ] ']'                 (a set)
//                | '(' [ element { ',' element } [','] ] ')'       (lines or collection items)
//   element     := string { string } | '{' { property } '}'
//
// Values by property kind: Integer: a decimal number (-2147483648..2147483647), a hex
// number ('$' and up to 8 digits, the value's 32 bits: $FFFFFFFF is -1, no sign) or one of
// the property's constants (colour names), within the property's range where it has one
// (bounds, extents and font sizes: -32768..32767); Float: a number with or without a point or an
// exponent (1.5, -2e3); String: strings on one line each, escapes \r \n \t \" \\; Boolean:
// True or False; Enum: a member name; Set: member names in brackets; Strings: a list of
// strings, one a line; Collection: a list of items in braces, each with its own
// properties; Component: a component's name (the root's or one the root owns); Event: a
// published method of the root whose type is the event's; Binary: file "<name>", read from
// the binary base joined with the name; the property's loader gets the bytes and the name
// as written. An owned object (Font, BackObj) is not set itself; its properties are, by path.
//
// Reading, in order: the root's BeginLoading; then in description order each child is
// created through its class's Create with the root as owner, BeginLoading, SetName,
// SetParentComponent(the component it is written in), and each property is set. After the
// whole text: component references are resolved, then events bound, then the root's
// published fields are assigned the components of their names, then Loaded runs for the
// root and for each component in the order read. Any failure of the text (syntax, an
// unknown class or property, a malformed value or one outside the property's range, a
// dangling reference, an event whose method does not fit, a property set twice) raises
// EReadError "<source>:<line>: <what>";
// an exception of the platform's family raised while a component is created or a property
// set is raised again as EReadError naming the place. Exceptions raised by Loaded pass
// unchanged. After a failure the components created so far belong to the root: deleting
// the root frees them.

#include <QString>

class TComponent;

// Reads a description whose top component is `root`. The class written for it must be
// root's registered class or one of that class's ancestors; its properties, methods and
// fields are looked up in root's class.
void ReadComponent(TComponent* root, const QString& text, const QString& sourceName,
                   const QString& binaryBase = QStringLiteral(":/res/"));

// Reads the form resource of that name (Resources.h) with binary files under ":/res/".
// A missing resource raises EResNotFound; text that is not UTF-8 raises EReadError.
void ReadComponentResource(TComponent* root, const QString& resourceName);
