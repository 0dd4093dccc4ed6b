/*
 * Builds the text of a question-and-answer guide in French, English, Dutch and Italian, entirely
 * from string literals. One builder per language returns a complete document: a PDF file name, a
 * title, an introduction and an ordered list of question and answer pairs. Every literal passes
 * through one small UTF-8 helper on its way into a QString, and the single public function gathers
 * the four documents into a vector. Nothing is cached or shared between calls, so there is no
 * order of calls to respect. The languages are tied together only by convention: a change of fact
 * in one has to be repeated by hand in the other three.
 */
#include "FaqTexts.h"

namespace {

// Turns one literal into a QString that owns its own UTF-16 data. The decoder reads up to the
// terminating zero byte, so a "\0" inside a text would cut it short there. Accented letters shrink
// on the way: "é" is two bytes in UTF-8 and one QChar in the result, and the long dash in the
// titles is three bytes and one QChar. Byte lengths and QString lengths of these texts therefore
// differ. Being in the unnamed namespace, the very short name cannot clash with another source
// file at link time.
QString s(const char* utf8)
{
    // The bytes are taken as UTF-8 whatever the system locale is, so the source has to be saved as
    // UTF-8 and the compiler has to keep those bytes in its narrow literals. With another
    // execution character set, "é" could become the single byte E9, which is not valid UTF-8 on
    // its own and would decode to a replacement character. Prefixing the literals with u8 is no
    // simple substitute: from C++20 on they are char8_t arrays and no longer convert to const
    // char*.
    return QString::fromUtf8(utf8);
}

// Returns the English guide. Its fifteen entries cover the same topics in the same order as the
// other three languages, from connecting the transmitter to changing the language, which lets a
// maintainer compare the translations entry by entry. The introduction tells the reader that the
// questions come in the order in which they are met, so a new entry belongs at its place in that
// sequence, and at the same place in each language, rather than at the end.
FaqDocument english()
{
    // The braces are filled by position: file name, title, introduction, then the list, whose
    // inner braces each hold a question followed by its answer. All of these are QStrings, so
    // swapping two of them still compiles and merely puts the text in the wrong place.
    // Neighbouring literals are joined by the compiler before the helper sees them, with nothing
    // added between them: "It appears as a " and "serial port" give "a serial port" only because
    // the first piece ends with a space. A comma slipped between two pieces would turn one string
    // into two arguments.
    return { s("FAQ_en.pdf"), s("Quorvantel — questions and answers"),
        s("Quorvantel composes what your LED pharmacy cross shows, previews it on a simulated cross and sends "
          "it through the USB radio transmitter. This guide answers the questions asked most often, in the order "
          "in which you meet them."),
        {
            { s("How do I connect the transmitter?"),
                s("<p>Plug the USB radio transmitter into the computer before you start the program. It appears as a "
                  "serial port; your user must be allowed to open it (on most Linux systems: member of the group "
                  "<b>dialout</b>, then log out and in again). The program finds the port by itself. To choose it by "
                  "hand, open <b>Tools &gt; Com port</b>, tick the manual port and pick its number.</p>") },
            { s("How do I pair a cross?"),
                s("<p>Open <b>Tools &gt; Register &gt; Add</b> and type the serial number of the cross, which is on "
                  "the CD that came with it (for example AB123-4567). The cross must be switched on and within reach "
                  "of the transmitter. After a successful pairing the program offers to pair another cross and then "
                  "starts again by itself with the new list of crosses.</p>"
                  "<p>No cross at hand? Pair the demonstration number <b>88888-8888</b>: lists are built, previewed, "
                  "saved and recorded in the history, but nothing is sent. Once a real cross is paired, the "
                  "demonstration cross is removed at the next start.</p>") },
            { s("How do I remove a cross?"),
                s("<p><b>Tools &gt; Register &gt; Delete</b> lists the paired crosses; select the ones to remove and "
                  "press <b>Del</b>. When no cross is left, the pairing window opens at the next start.</p>") },
            { s("What do START, Open and Guide do?"),
                s("<ul><li><b>START</b> begins a new normal list for the paired crosses (when the list on screen has "
                  "rows, the program first offers to save it).</li><li><b>Open</b> begins a new on-duty list in the "
                  "same way.</li><li><b>Guide</b> opens a saved list: answer whether it is the normal or the on-duty "
                  "list, then pick the saved file (cancel to start that list empty).</li></ul>"
                  "<p>The three buttons do nothing until a cross is paired.</p>") },
            { s("What are the two lists?"),
                s("<p>The <b>normal list</b> (up to 44 rows): its ticked rows play during the opening hours, its "
                  "unticked rows outside them (the standby program). The <b>on-duty list</b> (up to 6 rows) plays "
                  "during the on-duty periods. Each list has its own Preview and Send buttons.</p>") },
            { s("How do I add a row?"),
                s("<p>Click one of the kind buttons (<b>Animation</b>, <b>Time</b>, <b>Date</b>, "
                  "<b>Temperature</b>, <b>Text</b>, <b>2-line text</b>), adjust the row in the editor and press "
                  "<b>OK</b>. A click on a row loads it into the editor: change the entry effect, the speed, the "
                  "pause, the size, <b>Static</b>, the cross option or inverse display. Rows can be moved up and down "
                  "and deleted; in the normal list a row's tick box says whether it plays during or outside the "
                  "opening hours.</p>") },
            { s("How do I see what the cross will show?"),
                s("<p>A click on a row plays it on the simulated cross. The <b>Preview</b> button of a list plays "
                  "the whole list row after row; press it again to stop.</p>") },
            { s("How do I send a list?"),
                s("<p>Press <b>Send</b> beside the list. Choose the crosses (when several are paired), confirm the "
                  "brightness and the opening hours (normal list) or the on-duty periods (on-duty list), and answer "
                  "whether to save the list. The status window shows the progress: green while all goes well, red "
                  "with a help text when a cross does not answer. The window can be closed when the send is "
                  "over.</p>") },
            { s("How do I set the opening hours?"),
                s("<p><b>Tools &gt; SET OPENING HOURS</b> shows one line per day with a morning and an afternoon "
                  "period; click a field to choose its hour or minute. For a closing day give both periods the same "
                  "start and end time. Tick <b>Non-Stop</b> to play without a break every day; the switch-off and "
                  "switch-on times turn the cross off at night. Confirm to send the hours to the crosses.</p>") },
            { s("How do I set the on-duty periods?"),
                s("<p>When you send the on-duty list the program asks for up to three on-duty periods, each with a "
                  "start and an end date and time; a ticked box at the end of a row switches that period off. The "
                  "on-duty list plays only during these periods.</p>") },
            { s("How do I change the brightness or the clock?"),
                s("<p><b>Tools &gt; SET BRIGHTNESS</b> chooses automatic, low, normal or high brightness. "
                  "<b>Tools &gt; SET TIME</b> sends the computer's date and time to every paired cross.</p>") },
            { s("Where are my lists and sends kept?"),
                s("<p>Lists are saved in the program folder, one folder per list and family of crosses. "
                  "<b>Tools &gt; History</b> lists every send with its date and kind; select one and press "
                  "<b>Restore and send</b> to load it again and send it once more; the cross chooser then lists the "
                  "crosses it went to.</p>") },
            { s("How do I upgrade a cross?"),
                s("<p><b>Tools &gt; UPGRADE</b> reads the version of each cross and installs the package supplied by "
                  "your dealer. Keep the crosses switched on and do not close the program until the upgrade window "
                  "says it is finished.</p>") },
            { s("The transmitter window appears or a cross stays red: what now?"),
                s("<ul><li>Check that the transmitter is plugged in and that your user may open it "
                  "(<b>dialout</b>).</li><li>Check that the cross is switched on, that its serial number is the one "
                  "paired, and move the transmitter closer.</li><li>Try <b>Tools &gt; Com port</b> with the port "
                  "chosen by hand.</li><li>Still stuck? Use <b>Tools &gt; Contact</b> to reach after-sales "
                  "service.</li></ul>") },
            { s("How do I change the language?"),
                s("<p>Open <b>Language</b> in the menu bar and pick one; the windows change at once.</p>") },
        } };
}

// Returns the French guide. Program labels are quoted here in their French wording, for instance
// "Outils > Port Com" where the English text has "Tools > Com port". They are plain literals, not
// looked up from a translation table, so renaming a menu entry or button elsewhere does not change
// what the guide says. Some things stay the same in all four languages and should not be
// translated: the group name dialout, the labels OK, Del and Non-Stop, and the two sample serial
// numbers.
FaqDocument french()
{
    // Answers are HTML fragments, while the title, introduction and questions are plain text
    // without tags or entities. That is why a menu path is written "Outils &gt; Port Com" in an
    // answer: once rendered it reads "Outils > Port Com". A literal "<" or "&" in an answer needs
    // the same treatment. Each answer brings its own block tags, and some hold several blocks:
    // pairing has two paragraphs, the START answer a list followed by a paragraph, and the
    // transmitter answer just a list. Wrapping a whole answer in another paragraph would therefore
    // nest blocks wrongly.
    return { s("FAQ_fr.pdf"), s("Quorvantel — questions et réponses"),
        s("Quorvantel compose ce qu'affiche votre croix de pharmacie à LED, le montre sur une croix simulée et "
          "l'envoie par l'émetteur radio USB. Ce guide répond aux questions les plus fréquentes, dans l'ordre où "
          "vous les rencontrez."),
        {
            { s("Comment brancher l'émetteur ?"),
                s("<p>Branchez l'émetteur radio USB sur l'ordinateur avant de lancer le programme. Il apparaît comme "
                  "un port série ; votre utilisateur doit pouvoir l'ouvrir (sur la plupart des systèmes Linux : "
                  "membre du groupe <b>dialout</b>, puis fermez et rouvrez la session). Le programme trouve le port "
                  "tout seul. Pour le choisir vous-même, ouvrez <b>Outils &gt; Port Com</b>, cochez le port manuel et "
                  "choisissez son numéro.</p>") },
            { s("Comment enregistrer une croix ?"),
                s("<p>Ouvrez <b>Outils &gt; Enregistrement &gt; Ajouter</b> et tapez le numéro de série de la croix, "
                  "qui se trouve sur le CD livré avec elle (par exemple AB123-4567). La croix doit être allumée et à "
                  "portée de l'émetteur. Après un enregistrement réussi, le programme propose d'en ajouter une autre "
                  "puis redémarre de lui-même avec la nouvelle liste de croix.</p>"
                  "<p>Pas de croix sous la main ? Enregistrez le numéro de démonstration <b>88888-8888</b> : les "
                  "listes sont composées, montrées, enregistrées et notées dans l'historique, mais rien n'est envoyé. "
                  "Dès qu'une vraie croix est enregistrée, la croix de démonstration disparaît au démarrage "
                  "suivant.</p>") },
            { s("Comment retirer une croix ?"),
                s("<p><b>Outils &gt; Enregistrement &gt; Supprimer</b> montre les croix enregistrées ; sélectionnez "
                  "celles à retirer et appuyez sur <b>Del</b>. Quand il ne reste aucune croix, la fenêtre "
                  "d'enregistrement s'ouvre au démarrage suivant.</p>") },
            { s("À quoi servent DÉMARRER, Ouvrir et Guide ?"),
                s("<ul><li><b>DÉMARRER</b> commence une nouvelle liste normale pour les croix enregistrées (si la "
                  "liste affichée a des lignes, le programme propose d'abord de l'enregistrer).</li><li><b>Ouvrir</b> "
                  "commence de la même façon une nouvelle liste de garde.</li><li><b>Guide</b> ouvre une liste "
                  "enregistrée : dites s'il s'agit de la liste normale ou de la liste de garde, puis choisissez le "
                  "fichier (annulez pour commencer cette liste vide).</li></ul>"
                  "<p>Ces trois boutons ne font rien tant qu'aucune croix n'est enregistrée.</p>") },
            { s("Quelles sont les deux listes ?"),
                s("<p>La <b>liste normale</b> (jusqu'à 44 lignes) : ses lignes cochées passent pendant les heures "
                  "d'ouverture, les autres en dehors (le programme de veille). La <b>liste de garde</b> (jusqu'à 6 "
                  "lignes) passe pendant les périodes de garde. Chaque liste a ses boutons Aperçu et Envoyer.</p>") },
            { s("Comment ajouter une ligne ?"),
                s("<p>Cliquez sur un bouton de type (<b>Animation</b>, <b>Heure</b>, <b>Date</b>, "
                  "<b>Température</b>, <b>Texte</b>, <b>Texte 2 lignes</b>), réglez la ligne dans l'éditeur et "
                  "appuyez sur <b>OK</b>. Un clic sur une ligne la charge dans l'éditeur : changez l'effet "
                  "d'arrivée, la vitesse, la pause, la taille, <b>Statique</b>, l'option croix ou l'affichage inversé. "
                  "Les lignes se déplacent et se suppriment ; dans la liste normale, la case d'une ligne indique si "
                  "elle passe pendant ou en dehors des heures d'ouverture.</p>") },
            { s("Comment voir ce que la croix affichera ?"),
                s("<p>Un clic sur une ligne la joue sur la croix simulée. Le bouton <b>Aperçu</b> d'une liste joue "
                  "toute la liste ligne après ligne ; appuyez de nouveau pour l'arrêter.</p>") },
            { s("Comment envoyer une liste ?"),
                s("<p>Appuyez sur <b>Envoyer</b> à côté de la liste. Choisissez les croix (si plusieurs sont "
                  "enregistrées), confirmez la luminosité et les heures d'ouverture (liste normale) ou les périodes "
                  "de garde (liste de garde), et dites s'il faut enregistrer la liste. La fenêtre d'état montre la "
                  "progression : vert quand tout va bien, rouge avec une aide quand une croix ne répond pas. Vous "
                  "pouvez la fermer une fois l'envoi terminé.</p>") },
            { s("Comment régler les heures d'ouverture ?"),
                s("<p><b>Outils &gt; RÉGLAGE DES HEURES D'OUVERTURE</b> montre une ligne par jour avec une période "
                  "du matin et une de l'après-midi ; cliquez sur un champ pour choisir son heure ou ses minutes. Pour "
                  "un jour de fermeture, donnez aux deux périodes la même heure de début et de fin. Cochez "
                  "<b>Non-Stop</b> pour passer sans coupure tous les jours ; les heures d'extinction et d'allumage "
                  "éteignent la croix la nuit. Validez pour envoyer les heures.</p>") },
            { s("Comment régler les périodes de garde ?"),
                s("<p>À l'envoi de la liste de garde, le programme demande jusqu'à trois périodes, chacune avec une "
                  "date et une heure de début et de fin ; une case cochée en bout de ligne désactive cette période. "
                  "La liste de garde ne passe que pendant ces périodes.</p>") },
            { s("Comment changer la luminosité ou l'heure ?"),
                s("<p><b>Outils &gt; RÉGLAGE DE LA LUMINOSITÉ</b> choisit une luminosité automatique, faible, normale "
                  "ou forte. <b>Outils &gt; RÉGLER L'HEURE</b> envoie la date et l'heure de l'ordinateur à chaque "
                  "croix.</p>") },
            { s("Où sont gardés mes listes et mes envois ?"),
                s("<p>Les listes sont enregistrées dans le dossier du programme, un dossier par liste et par famille "
                  "de croix. <b>Outils &gt; Historique</b> montre chaque envoi avec sa date et son type ; "
                  "choisissez-en un et appuyez sur <b>Restaurer et envoyer</b> pour le recharger et l'envoyer de "
                  "nouveau ; le choix des croix propose alors les croix qui l'avaient reçu.</p>") },
            { s("Comment mettre une croix à jour ?"),
                s("<p><b>Outils &gt; MISE À JOUR</b> lit la version de chaque croix et installe le paquet fourni par "
                  "votre revendeur. Laissez les croix allumées et ne fermez pas le programme avant la fin annoncée "
                  "par la fenêtre.</p>") },
            { s("La fenêtre de l'émetteur apparaît ou une croix reste rouge : que faire ?"),
                s("<ul><li>Vérifiez que l'émetteur est branché et que votre utilisateur peut l'ouvrir "
                  "(<b>dialout</b>).</li><li>Vérifiez que la croix est allumée, que son numéro de série est bien "
                  "celui enregistré, et rapprochez l'émetteur.</li><li>Essayez <b>Outils &gt; Port Com</b> avec le "
                  "port choisi à la main.</li><li>Toujours bloqué ? <b>Outils &gt; Contact</b> donne les "
                  "coordonnées du service après-vente.</li></ul>") },
            { s("Comment changer de langue ?"),
                s("<p>Ouvrez <b>Langue</b> dans la barre de menus et choisissez ; les fenêtres changent "
                  "aussitôt.</p>") },
        } };
}

// Returns the Dutch guide. The limits it states are typed into the sentences and not taken from
// constants: 44 rows for the normal list, 6 for the on-duty list, and up to three on-duty periods.
// If the program's limits change, all four texts have to be edited. The first two are digits in
// every language, but the last is a word ("three", "trois", "drie", "tre"), so a search for the
// digit 3 will not find it.
FaqDocument dutch()
{
    // The file name ends in "hol", so it cannot be derived from the two-letter pattern of the
    // other three (en, fr, it); code that looks for this document by name has to use the exact
    // string. Dutch addresses the reader with the formal "u" throughout, as French does with
    // "vous", and new sentences should keep to that. The accents work as elsewhere: "seriële" is
    // seven characters in the QString but eight bytes in the source.
    return { s("FAQ_hol.pdf"), s("Quorvantel — vragen en antwoorden"),
        s("Met Quorvantel stelt u samen wat uw LED-apotheekkruis toont, bekijkt u het op een gesimuleerd kruis en "
          "verzendt u het via de USB-radiozender. Deze gids beantwoordt de meest gestelde vragen, in de volgorde "
          "waarin u ze tegenkomt."),
        {
            { s("Hoe sluit ik de zender aan?"),
                s("<p>Steek de USB-radiozender in de computer voordat u het programma start. Hij verschijnt als "
                  "seriële poort; uw gebruiker moet hem mogen openen (op de meeste Linux-systemen: lid van de groep "
                  "<b>dialout</b>, daarna af- en weer aanmelden). Het programma vindt de poort zelf. Om hem zelf te "
                  "kiezen opent u <b>Extra &gt; Com-poort</b>, vinkt u de handmatige poort aan en kiest u het "
                  "nummer.</p>") },
            { s("Hoe registreer ik een kruis?"),
                s("<p>Open <b>Extra &gt; Registratie &gt; Toevoegen</b> en typ het serienummer van het kruis; het "
                  "staat op de cd die bij het kruis hoort (bijvoorbeeld AB123-4567). Het kruis moet aan staan en "
                  "binnen bereik van de zender zijn. Na een geslaagde registratie biedt het programma aan nog een "
                  "kruis toe te voegen en start het daarna vanzelf opnieuw met de nieuwe lijst van kruisen.</p>"
                  "<p>Geen kruis bij de hand? Registreer het demonstratienummer <b>88888-8888</b>: lijsten worden "
                  "samengesteld, getoond, bewaard en in de geschiedenis opgenomen, maar er wordt niets verzonden. "
                  "Zodra een echt kruis geregistreerd is, verdwijnt het demonstratiekruis bij de volgende "
                  "start.</p>") },
            { s("Hoe verwijder ik een kruis?"),
                s("<p><b>Extra &gt; Registratie &gt; Verwijderen</b> toont de geregistreerde kruisen; selecteer wat "
                  "weg moet en druk op <b>Del</b>. Is er geen kruis meer over, dan opent het registratievenster bij "
                  "de volgende start.</p>") },
            { s("Wat doen STARTEN, Openen en Gids?"),
                s("<ul><li><b>STARTEN</b> begint een nieuwe normale lijst voor de geregistreerde kruisen (heeft de "
                  "getoonde lijst regels, dan biedt het programma eerst aan ze te bewaren).</li><li><b>Openen</b> "
                  "begint op dezelfde manier een nieuwe wachtdienstlijst.</li><li><b>Gids</b> opent een bewaarde "
                  "lijst: zeg of het de normale lijst of de wachtdienstlijst is en kies daarna het bestand "
                  "(annuleer om die lijst leeg te beginnen).</li></ul>"
                  "<p>Zolang er geen kruis geregistreerd is, doen deze drie knoppen niets.</p>") },
            { s("Wat zijn de twee lijsten?"),
                s("<p>De <b>normale lijst</b> (tot 44 regels): de aangevinkte regels spelen tijdens de openingsuren, "
                  "de andere daarbuiten (het stand-byprogramma). De <b>wachtdienstlijst</b> (tot 6 regels) speelt "
                  "tijdens de wachtdiensten. Elke lijst heeft eigen knoppen Voorbeeld en Verzenden.</p>") },
            { s("Hoe voeg ik een regel toe?"),
                s("<p>Klik op een soortknop (<b>Animatie</b>, <b>Tijd</b>, <b>Datum</b>, <b>Temperatuur</b>, "
                  "<b>Tekst</b>, <b>Tekst 2 regels</b>), stel de regel in de editor in en druk op <b>OK</b>. Een "
                  "klik op een regel laadt hem in de editor: wijzig het intree-effect, de snelheid, de pauze, de "
                  "grootte, <b>Statisch</b>, de kruisoptie of de omgekeerde weergave. Regels kunnen verplaatst en "
                  "verwijderd worden; in de normale lijst bepaalt het vakje van een regel of die tijdens of buiten de "
                  "openingsuren speelt.</p>") },
            { s("Hoe zie ik wat het kruis zal tonen?"),
                s("<p>Een klik op een regel speelt hem af op het gesimuleerde kruis. De knop <b>Voorbeeld</b> van een "
                  "lijst speelt de hele lijst regel na regel; druk nogmaals om te stoppen.</p>") },
            { s("Hoe verzend ik een lijst?"),
                s("<p>Druk op <b>Verzenden</b> naast de lijst. Kies de kruisen (als er meerdere geregistreerd zijn), "
                  "bevestig de helderheid en de openingsuren (normale lijst) of de wachtdiensten (wachtdienstlijst), "
                  "en zeg of de lijst bewaard moet worden. Het statusvenster toont de voortgang: groen als alles goed "
                  "gaat, rood met een hulptekst als een kruis niet antwoordt. U kunt het venster sluiten als het "
                  "verzenden klaar is.</p>") },
            { s("Hoe stel ik de openingsuren in?"),
                s("<p><b>Extra &gt; OPENINGSUREN INSTELLEN</b> toont per dag een ochtend- en een middagperiode; klik "
                  "op een veld om het uur of de minuten te kiezen. Geef voor een sluitingsdag beide periodes dezelfde "
                  "begin- en eindtijd. Vink <b>Non-Stop</b> aan om elke dag zonder onderbreking te spelen; de uit- en "
                  "inschakeltijd zetten het kruis 's nachts uit. Bevestig om de tijden te verzenden.</p>") },
            { s("Hoe stel ik de wachtdiensten in?"),
                s("<p>Bij het verzenden van de wachtdienstlijst vraagt het programma tot drie periodes, elk met een "
                  "begin- en einddatum en -tijd; een aangevinkt vakje aan het einde van een rij schakelt die periode "
                  "uit. De wachtdienstlijst speelt alleen tijdens die periodes.</p>") },
            { s("Hoe wijzig ik de helderheid of de klok?"),
                s("<p><b>Extra &gt; HELDERHEID INSTELLEN</b> kiest automatische, lage, normale of hoge helderheid. "
                  "<b>Extra &gt; TIJD INSTELLEN</b> stuurt de datum en tijd van de computer naar elk kruis.</p>") },
            { s("Waar worden mijn lijsten en verzendingen bewaard?"),
                s("<p>Lijsten worden bewaard in de programmamap, een map per lijst en per familie van kruisen. "
                  "<b>Extra &gt; Geschiedenis</b> toont elke verzending met datum en soort; kies er een en druk op "
                  "<b>Herstellen en verzenden</b> om ze opnieuw te laden en nog eens te verzenden; de kruiskeuze toont "
                  "dan de kruisen die ze ontvingen.</p>") },
            { s("Hoe werk ik een kruis bij?"),
                s("<p><b>Extra &gt; BIJWERKEN</b> leest de versie van elk kruis en installeert het pakket van uw "
                  "leverancier. Laat de kruisen aan en sluit het programma niet voordat het venster meldt dat het "
                  "klaar is.</p>") },
            { s("Het zendervenster verschijnt of een kruis blijft rood: wat nu?"),
                s("<ul><li>Controleer of de zender is aangesloten en of uw gebruiker hem mag openen "
                  "(<b>dialout</b>).</li><li>Controleer of het kruis aan staat en of het serienummer klopt, en zet de "
                  "zender dichterbij.</li><li>Probeer <b>Extra &gt; Com-poort</b> met een handmatig gekozen "
                  "poort.</li><li>Lukt het nog niet? <b>Extra &gt; Contact</b> geeft de gegevens van de "
                  "klantendienst.</li></ul>") },
            { s("Hoe verander ik de taal?"),
                s("<p>Open <b>Taal</b> in de menubalk en kies; de vensters veranderen meteen.</p>") },
        } };
}

// Returns the Italian guide. When a button is renamed, search for the bare word and not for its
// bold form: "Anteprima" and "Invia" are bold in the answers about previewing and sending, but
// plain in the answer about the two lists, and the corresponding labels follow the same pattern in
// the other languages. Several labels also recur across answers, such as "Strumenti", which opens
// each menu path, so one renamed menu touches many entries.
FaqDocument italian()
{
    // Line breaks between the pieces are only source layout and never reach the text; paragraphs
    // and list items come from the tags alone. A piece may therefore break in the middle of a
    // sentence, as in "(elenco di " followed by "turno)", provided the space is kept on one side.
    // When rewrapping, check that a tag opened in one piece is still closed in a later one, since
    // the compiler sees only characters and accepts unbalanced markup. Apostrophes such as the one
    // in "L'elenco" need no escape inside double quotes, but a double quote would need a
    // backslash.
    return { s("FAQ_it.pdf"), s("Quorvantel — domande e risposte"),
        s("Quorvantel compone ciò che mostra la vostra croce di farmacia a LED, lo mostra su una croce simulata e "
          "lo invia tramite il trasmettitore radio USB. Questa guida risponde alle domande più frequenti, "
          "nell'ordine in cui le incontrate."),
        {
            { s("Come collego il trasmettitore?"),
                s("<p>Collegate il trasmettitore radio USB al computer prima di avviare il programma. Appare come "
                  "porta seriale; il vostro utente deve poterla aprire (sulla maggior parte dei sistemi Linux: membro "
                  "del gruppo <b>dialout</b>, poi uscire e rientrare nella sessione). Il programma trova la porta da "
                  "solo. Per sceglierla a mano aprite <b>Strumenti &gt; Porta Com</b>, spuntate la porta manuale e "
                  "sceglietene il numero.</p>") },
            { s("Come registro una croce?"),
                s("<p>Aprite <b>Strumenti &gt; Registrazione &gt; Aggiungi</b> e digitate il numero di serie della "
                  "croce, che si trova sul CD fornito con essa (per esempio AB123-4567). La croce deve essere accesa "
                  "e alla portata del trasmettitore. Dopo una registrazione riuscita il programma propone di "
                  "aggiungerne un'altra e poi si riavvia da solo con il nuovo elenco di croci.</p>"
                  "<p>Nessuna croce a portata di mano? Registrate il numero dimostrativo <b>88888-8888</b>: gli "
                  "elenchi vengono composti, mostrati, salvati e annotati nella cronologia, ma non viene inviato "
                  "nulla. Appena registrate una croce vera, la croce dimostrativa scompare all'avvio "
                  "successivo.</p>") },
            { s("Come rimuovo una croce?"),
                s("<p><b>Strumenti &gt; Registrazione &gt; Elimina</b> mostra le croci registrate; selezionate quelle "
                  "da rimuovere e premete <b>Del</b>. Quando non resta nessuna croce, la finestra di registrazione si "
                  "apre all'avvio successivo.</p>") },
            { s("A cosa servono AVVIO, Apri e Guida?"),
                s("<ul><li><b>AVVIO</b> inizia un nuovo elenco normale per le croci registrate (se l'elenco mostrato "
                  "ha delle righe, il programma propone prima di salvarlo).</li><li><b>Apri</b> inizia allo stesso "
                  "modo un nuovo elenco di turno.</li><li><b>Guida</b> apre un elenco salvato: indicate se è "
                  "l'elenco normale o quello di turno, poi scegliete il file (annullate per iniziare quell'elenco "
                  "vuoto).</li></ul>"
                  "<p>Finché nessuna croce è registrata, questi tre pulsanti non fanno nulla.</p>") },
            { s("Quali sono i due elenchi?"),
                s("<p>L'<b>elenco normale</b> (fino a 44 righe): le righe spuntate vanno in onda durante l'orario di "
                  "apertura, le altre fuori orario (il programma di attesa). L'<b>elenco di turno</b> (fino a 6 righe) "
                  "va in onda durante i periodi di turno. Ogni elenco ha i suoi pulsanti Anteprima e Invia.</p>") },
            { s("Come aggiungo una riga?"),
                s("<p>Fate clic su un pulsante di tipo (<b>Animazione</b>, <b>Ora</b>, <b>Data</b>, "
                  "<b>Temperatura</b>, <b>Testo</b>, <b>Testo 2 righe</b>), regolate la riga nell'editor e premete "
                  "<b>OK</b>. Un clic su una riga la carica nell'editor: cambiate l'effetto d'entrata, la velocità, "
                  "la pausa, la dimensione, <b>Statico</b>, l'opzione croce o la visualizzazione invertita. Le righe "
                  "si spostano e si eliminano; nell'elenco normale la casella di una riga indica se va in onda "
                  "durante o fuori dall'orario di apertura.</p>") },
            { s("Come vedo cosa mostrerà la croce?"),
                s("<p>Un clic su una riga la riproduce sulla croce simulata. Il pulsante <b>Anteprima</b> di un "
                  "elenco riproduce tutto l'elenco riga dopo riga; premetelo di nuovo per fermarlo.</p>") },
            { s("Come invio un elenco?"),
                s("<p>Premete <b>Invia</b> accanto all'elenco. Scegliete le croci (se ne sono registrate più di una), "
                  "confermate la luminosità e l'orario di apertura (elenco normale) o i periodi di turno (elenco di "
                  "turno) e dite se salvare l'elenco. La finestra di stato mostra l'avanzamento: verde quando tutto va "
                  "bene, rosso con un aiuto quando una croce non risponde. Potete chiuderla a invio terminato.</p>") },
            { s("Come imposto l'orario di apertura?"),
                s("<p><b>Strumenti &gt; REGOLAZIONE ORARI DI APERTURA</b> mostra una riga per giorno con un periodo "
                  "del mattino e uno del pomeriggio; fate clic su un campo per sceglierne l'ora o i minuti. Per un "
                  "giorno di chiusura date ai due periodi la stessa ora di inizio e di fine. Spuntate <b>Non-Stop</b> "
                  "per andare in onda senza pausa tutti i giorni; gli orari di spegnimento e accensione spengono la "
                  "croce di notte. Confermate per inviare gli orari.</p>") },
            { s("Come imposto i periodi di turno?"),
                s("<p>All'invio dell'elenco di turno il programma chiede fino a tre periodi, ciascuno con data e ora "
                  "di inizio e di fine; una casella spuntata in fondo alla riga disattiva quel periodo. L'elenco di "
                  "turno va in onda solo in quei periodi.</p>") },
            { s("Come cambio la luminosità o l'ora?"),
                s("<p><b>Strumenti &gt; REGOLAZIONE LUMINOSITÀ</b> sceglie luminosità automatica, bassa, normale o "
                  "alta. <b>Strumenti &gt; IMPOSTA ORA</b> invia la data e l'ora del computer a ogni croce.</p>") },
            { s("Dove sono conservati elenchi e invii?"),
                s("<p>Gli elenchi sono salvati nella cartella del programma, una cartella per elenco e per famiglia di "
                  "croci. <b>Strumenti &gt; Cronologia</b> mostra ogni invio con data e tipo; sceglietene uno e "
                  "premete <b>Ripristina e invia</b> per ricaricarlo e inviarlo di nuovo; la scelta delle croci "
                  "propone allora le croci che lo avevano ricevuto.</p>") },
            { s("Come aggiorno una croce?"),
                s("<p><b>Strumenti &gt; AGGIORNAMENTO</b> legge la versione di ogni croce e installa il pacchetto "
                  "fornito dal rivenditore. Lasciate accese le croci e non chiudete il programma prima che la finestra "
                  "annunci la fine.</p>") },
            { s("Appare la finestra del trasmettitore o una croce resta rossa: che fare?"),
                s("<ul><li>Controllate che il trasmettitore sia collegato e che il vostro utente possa aprirlo "
                  "(<b>dialout</b>).</li><li>Controllate che la croce sia accesa e che il numero di serie sia quello "
                  "registrato, e avvicinate il trasmettitore.</li><li>Provate <b>Strumenti &gt; Porta Com</b> con la "
                  "porta scelta a mano.</li><li>Ancora bloccati? <b>Strumenti &gt; Contatti</b> indica il servizio "
                  "assistenza.</li></ul>") },
            { s("Come cambio la lingua?"),
                s("<p>Aprite <b>Lingua</b> nella barra dei menu e sceglietene una; le finestre cambiano "
                  "subito.</p>") },
        } };
}

} // namespace

// The only function here visible to other source files; the builders above have internal linkage
// and are reached solely through it. It takes no input and keeps no state, so each call builds the
// whole set again and returns equal contents that belong to the caller. One call converts 132
// literals: three leading strings plus fifteen pairs is 33 per language, times four. That is
// small, but a caller needing the texts repeatedly can keep the vector.
QVector<FaqDocument> faqDocuments()
{
    // The order in the vector is the order written here, not the order of the definitions above:
    // index 0 is FAQ_fr.pdf, 1 is FAQ_en.pdf, 2 is FAQ_hol.pdf and 3 is FAQ_it.pdf. Reordering the
    // calls changes the result for code that goes by index. A further language needs both a
    // builder and a call in this list, because a builder left out of it has no other way to reach
    // a caller. Give it a file name of its own, as two documents with the same name would
    // overwrite each other when written to one folder.
    return { french(), english(), dutch(), italian() };
}
